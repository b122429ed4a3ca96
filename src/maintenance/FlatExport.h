#pragma once
#include <QString>
#include <QStringList>

struct Session;

// Export of chosen slips into one new SSPCP flat file in a folder of the user's choosing, for
// another installation to import. The slips themselves are not changed.
class FlatExport
{
public:
    explicit FlatExport(Session& session) : m_session(session) {}

    // The window's "&Create": refuses an empty selection, asks, writes, and says how it went in
    // one message: the file written, or why none was. `writtenFile`, when given, receives the
    // file's path.
    bool createChecked(const QStringList& cars, const QString& folder, QString* writtenFile = nullptr);

private:
    Session& m_session;
};
