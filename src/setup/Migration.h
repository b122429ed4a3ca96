#pragma once
#include <QString>
#include <QStringList>

struct Session;

// Carries an older installation's data into a new database on its very first start.
//
// The new database ships with its first-run marker (tbltab '002'/'00') at "N". The migration
// copies the tables IDI, RESPON, SETTING, SSPCP, USER_LIST and KODK from the older pabeka.db
// (columns matched by name, so an older column set simply leaves the new columns at their
// defaults; slips with their key computed and their receipt date in its stored form, and a slip
// whose receipt date cannot be read stops the migration), sets the marker to "Y", copies the translator scripts and
// about.txt, and removes duplicate slips that an older version's series numbering left behind.
//
// The table copy and the marker are one transaction: a failure reports which table, leaves the
// new database as it was, and the next start asks again.
class Migration
{
public:
    explicit Migration(Session& session) : m_session(session) {}

    bool isPending() const;
    bool run(const QString& previousFolder);

    // A folder counts as an older installation when it holds a pabeka.db.
    static bool isPreviousInstallation(const QString& folder);
    static QStringList copiedTables();
    static QStringList copiedFiles();

    // Keeps, per bank code + location + reference, only the rows of the highest series number.
    // Keys whose rows carry no series number at all are left alone.
    static void cleanUpSeries(Session& session);

private:
    bool copyTable(const QString& table);
    bool checkReceiptDates();
    void copyFiles(const QString& previousFolder);

    Session& m_session;
    QString m_unreadableDates;
};
