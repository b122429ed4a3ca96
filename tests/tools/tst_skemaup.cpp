/*
 * Runs the schema-update tool on a data folder's SQLite database and checks three things. It adds
 * three pairs of code and amount columns to both slip tables, the new code columns get the
 * expected defaults, and a second run leaves the schema identical. schemaText takes a snapshot of
 * the schema so the two runs can be compared as plain text. A second test checks the tool's exit
 * code and messages when the database is missing and when the file is not a database.
 */
#include "ToolRunner.h"
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "db/Database.h"
#include "db/Statement.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Joins the sql column of sqlite_master in name order, one per line. Two snapshots are therefore
// equal only when every stored definition matches.
QString schemaText(Database& db)
{
    QString text;
    Statement st(db, QStringLiteral("select sql from sqlite_master order by name"));
    while (st.next())
        text += st.text(0) + QLatin1Char('\n');
    return text;
}
} // namespace

class TestSkemaup : public QObject
{
    Q_OBJECT

private slots:
    void addsLevyLinesOnceAndIsIdempotent()
    {
        QTemporaryDir dir;
        {
            Database db;
            // Builds the earlier layout by hand with the older shared key: slip tables that have
            // only the first code and amount pair.
            QVERIFY(db.open(DataFolder::databasePath(dir.path()), DatabaseKey::olderSharedKey(),
                            Database::OpenMode::CreateIfMissing));
            QVERIFY(
                db.exec(QStringLiteral("CREATE TABLE SSPCP (CAR TEXT, KOD_JP20 TEXT DEFAULT 'BPP', JUM_P20 REAL)")));
            QVERIFY(
                db.exec(QStringLiteral("CREATE TABLE tmpSSPCP (CAR TEXT, KOD_JP20 TEXT DEFAULT 'BPP', JUM_P20 REAL)")));
        }
        const ToolRun first = runTool(QStringLiteral("skemaup"), {QStringLiteral("--data-dir"), dir.path()});
        QCOMPARE(first.exitCode, 0);
        QCOMPARE(first.out.trimmed(), QStringLiteral("Update Sukses!"));

        Database db;
        QVERIFY(DatabaseKey::open(db, dir.path()));
        for (const QString& table : {QStringLiteral("SSPCP"), QStringLiteral("tmpSSPCP")}) {
            const QStringList columns = db.columns(table);
            for (const char* c : {"KOD_JP21", "JUM_P21", "KOD_JP22", "JUM_P22", "KOD_JP23", "JUM_P23"})
                QVERIFY2(columns.contains(QLatin1String(c)), qPrintable(table + QLatin1Char('.') + QLatin1String(c)));
        }
        // Inserting a default row reads the defaults of the added code columns. Joined together,
        // they must give exactly the expected text.
        QVERIFY(db.exec(QStringLiteral("INSERT INTO SSPCP DEFAULT VALUES")));
        QCOMPARE(db.lookup(QStringLiteral("select KOD_JP21||KOD_JP22||KOD_JP23 as value_1 from sspcp")),
                 QStringLiteral("ADDCVDSGD"));
        const QString before = schemaText(db);
        db.close();

        const ToolRun second = runTool(QStringLiteral("skemaup"), {QStringLiteral("--data-dir"), dir.path()});
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(second.out.trimmed(), QStringLiteral("Update Sukses!"));
        // An empty error stream together with an unchanged schema text shows that the second run
        // added nothing and complained about nothing.
        QCOMPARE(second.err, QString());
        QVERIFY(DatabaseKey::open(db, dir.path()));
        QCOMPARE(schemaText(db), before);
    }

    void missingOrUnreadableDatabaseFails()
    {
        QTemporaryDir dir;
        const ToolRun missing = runTool(QStringLiteral("skemaup"), {QStringLiteral("--data-dir"), dir.path()});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY(missing.err.contains(QStringLiteral("Database tidak ditemukan")));
        QVERIFY(missing.out.isEmpty());

        QFile junk(DataFolder::databasePath(dir.path()));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // 4096 bytes of 'z' make a file that exists but cannot be opened as a database. This
        // reaches the open-failure message instead of the missing-file one.
        junk.write(QByteArray(4096, 'z'));
        junk.close();
        const ToolRun broken = runTool(QStringLiteral("skemaup"), {QStringLiteral("--data-dir"), dir.path()});
        QCOMPARE(broken.exitCode, 1);
        QVERIFY(broken.err.contains(QStringLiteral("Database tidak dapat dibuka")));
    }
};

QTEST_GUILESS_MAIN(TestSkemaup)
#include "tst_skemaup.moc"
