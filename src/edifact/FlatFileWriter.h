#pragma once
#include <QString>
#include <QStringList>

struct Session;
class TranslatorRunner;

// Writes stored slips as SSPCP flat files.
//
// WriteSingleFlat writes one slip to SSPCP.FLT in the data folder, has the translator build and
// queue it, and only then marks the slip QUEUED with its message reference (SNRF) and the build
// date. Any failure leaves the slip's row as it was.
//
// WriteBatchFlat writes many slips into one new file in a folder of the caller's choosing and
// changes nothing in the database.
//
// Messages go through the session's prompter with the title "Pabeka". With the quiet flag the
// single writer shows nothing at all: every failure text comes back in `message`, so callers that
// work through a list can show one result per slip. lastError() holds the reason of the last
// failure of either writer, also where no message is shown.
class FlatFileWriter
{
public:
    FlatFileWriter(Session& session, TranslatorRunner& runner) : m_session(session), m_runner(runner) {}

    bool WriteSingleFlat(const QString& car, bool quiet, QString& message);

    // `cars` are slip keys; `targetFolder` has no trailing separator. The file is named
    // YYMMDD + four random digits + ".FLT" and never replaces an existing file. False when no
    // slip was found (no file is made) or the file could not be written (nothing is left behind).
    // `writtenFile`, when given, receives the file's path.
    bool WriteBatchFlat(const QStringList& cars, const QString& targetFolder, QString* writtenFile = nullptr);

    QString lastError() const { return m_lastError; }

private:
    bool refuse(bool quiet, QString& message, const QString& text, bool critical = false);

    Session& m_session;
    TranslatorRunner& m_runner;
    QString m_lastError;
};
