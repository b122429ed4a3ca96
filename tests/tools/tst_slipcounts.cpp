// The kept slip counts (the total and the number of each status and payment code, which the
// windows' slip lists show) stay equal to the table through every kind of writer, on both
// engines: demo data, the entry form's save and edit, a status change by any statement, delete,
// restore over stored slips and flat-file import, each run as the operator runs it.
#include "ToolRunner.h"
#include "core/SlipCount.h"
#include "db/Statement.h"
#include "slips/SlipRecord.h"
#include "support/EngineSql.h"
#include "support/TestSession.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {
ToolRun cli(const TestSession& t, QStringList args)
{
    args << QStringLiteral("--data-dir") << t.dataDir();
    return runTool(QStringLiteral("pabeka-cli"), args);
}

QStringList rowsOf(Database& db, const QString& sql)
{
    QStringList rows;
    Statement st(db, sql);
    while (st.next())
        rows << st.text(0) + QLatin1Char(' ') + st.text(1) + QLatin1Char(' ') + st.text(2);
    return rows;
}

QStringList carsOf(Database& db, const QString& where)
{
    QStringList cars;
    Statement st(db, QStringLiteral("SELECT CAR FROM SSPCP WHERE ") + where + QStringLiteral(" ORDER BY rowid"));
    while (st.next())
        cars << st.text(0);
    return cars;
}
} // namespace

class TestSlipCounts : public QObject
{
    Q_OBJECT

    // How the kept numbers differ from a count of the table; empty when they do not.
    static QString countsDiffer(Database& db)
    {
        const QStringList kept =
            rowsOf(db, QStringLiteral("SELECT TRA, KOD_P, n FROM SSPCP_TALLY WHERE n <> 0 ORDER BY TRA, KOD_P"));
        const QStringList counted = rowsOf(db, QStringLiteral("SELECT TRA, KOD_P, count(*) FROM SSPCP WHERE TRA IS NOT "
                                                              "NULL AND KOD_P IS NOT NULL GROUP BY TRA, KOD_P "
                                                              "ORDER BY TRA, KOD_P"));
        if (kept != counted)
            return QStringLiteral("kept %1; table %2")
                .arg(kept.join(QStringLiteral(", ")), counted.join(QStringLiteral(", ")));
        const qint64 total = db.scalar(QStringLiteral("SELECT count(*) FROM SSPCP")).toLongLong();
        if (SlipCount::read(db) != total)
            return QStringLiteral("kept total %1; table %2").arg(SlipCount::read(db)).arg(total);
        return {};
    }

private slots:
    // A database of the layout before the kept counts, on either engine, is brought up to date by
    // the first command run on it, its slips counted once.
    void aCommandBringsAnEarlierDatabaseUpToDate()
    {
        TestSession t;
        t.addAdministrator();
        QVERIFY2(t.ok(), qPrintable(t.error()));
        Database& db = t.db();
        QVERIFY(EngineSql::versionOneWithThreeSlips(t));

        const ToolRun demo = cli(t, {QStringLiteral("demo-data"), QStringLiteral("--slips"), QStringLiteral("20")});
        QVERIFY2(demo.exitCode == 0, qPrintable(demo.out + demo.err));
        QCOMPARE(db.schemaVersion(), 3);
        QVERIFY2(countsDiffer(db).isEmpty(), qPrintable(countsDiffer(db)));
        QVERIFY(db.scalar(QStringLiteral("SELECT n FROM SSPCP_TALLY WHERE TRA = 'READY' AND KOD_P = 7")).toInt() >= 2);
    }

    void keptCountsFollowEveryWriter()
    {
        TestSession t;
        t.addAdministrator();
        QVERIFY2(t.ok(), qPrintable(t.error()));
        Database& db = t.db();

        QCOMPARE(cli(t, {QStringLiteral("demo-data"), QStringLiteral("--slips"), QStringLiteral("400")}).exitCode, 0);
        QVERIFY2(countsDiffer(db).isEmpty(), qPrintable(QStringLiteral("after demo data: ") + countsDiffer(db)));
        QVERIFY(db.scalar(QStringLiteral("SELECT count(*) FROM SSPCP_TALLY WHERE n > 0")).toInt() > 3);

        // The entry form: a new slip, then its code and status changed by an edit.
        SlipRecord slip;
        slip.setValue(QStringLiteral("KOD_BANK"), QStringLiteral("008"));
        slip.setValue(QStringLiteral("LOK_BANK"), QStringLiteral("0101"));
        slip.setValue(QStringLiteral("REF_BANK"), QStringLiteral("900001"));
        slip.setValue(QStringLiteral("TAN_RB"), QStringLiteral("2026-03-01"));
        slip.setValue(QStringLiteral("TRA"), QStringLiteral("EDIT"));
        slip.setValue(QStringLiteral("KOD_P"), 424242);
        QVERIFY(slip.insertInto(db));
        QVERIFY2(countsDiffer(db).isEmpty(), qPrintable(QStringLiteral("after a new slip: ") + countsDiffer(db)));
        slip.setValue(QStringLiteral("KOD_P"), 1);
        slip.setValue(QStringLiteral("TRA"), QStringLiteral("READY"));
        QVERIFY(slip.updateIn(db));
        QVERIFY2(countsDiffer(db).isEmpty(),
                 qPrintable(QStringLiteral("after an edit of status and code: ") + countsDiffer(db)));

        // Any statement that changes statuses or codes, one slip or many, to none and back.
        QVERIFY(db.exec(QStringLiteral("UPDATE SSPCP SET TRA = 'READY' WHERE rowid % 7 = 0")));
        QVERIFY(db.exec(QStringLiteral("UPDATE SSPCP SET TRA = NULL WHERE rowid % 11 = 0")));
        QVERIFY(db.exec(QStringLiteral("UPDATE SSPCP SET KOD_P = NULL WHERE rowid % 13 = 0")));
        QVERIFY(db.exec(QStringLiteral("UPDATE SSPCP SET TRA = 'EDIT', KOD_P = 2 WHERE rowid % 11 = 0")));
        QVERIFY2(countsDiffer(db).isEmpty(),
                 qPrintable(QStringLiteral("after status and code updates: ") + countsDiffer(db)));

        const QStringList editable = carsOf(db, QStringLiteral("TRA IN ('EDIT', 'READY') AND KOD_P IS NOT NULL"));
        QVERIFY(editable.size() > 40);
        QCOMPARE(cli(t, QStringList{QStringLiteral("delete")} + editable.mid(0, 10)).exitCode, 0);
        QVERIFY2(countsDiffer(db).isEmpty(), qPrintable(QStringLiteral("after delete: ") + countsDiffer(db)));

        // Restore over the stored slips (each replaced), and next to them after a delete.
        QTemporaryDir out;
        const QStringList backedUp =
            carsOf(db, QStringLiteral("rowid % 3 = 0 AND TRA NOT IN ('EDIT', 'READY') AND KOD_P IS NOT NULL"))
                .mid(0, 60) +
            editable.mid(10, 10);
        const ToolRun backup =
            cli(t, QStringList{QStringLiteral("backup"), QStringLiteral("--dir"), out.path()} + backedUp);
        QCOMPARE(backup.exitCode, 0);
        const QString backupFile = backup.out.section(QStringLiteral("File backup: "), 1).trimmed();
        QCOMPARE(cli(t, QStringList{QStringLiteral("delete")} + editable.mid(10, 10)).exitCode, 0);
        QVERIFY(db.exec(QStringLiteral("UPDATE SSPCP SET TRA = 'COMPLETED' WHERE CAR = ?"), {backedUp.first()}));
        const ToolRun restore = cli(t, {QStringLiteral("restore"), backupFile, QStringLiteral("--all")});
        QVERIFY2(restore.exitCode == 0, qPrintable(restore.out + restore.err));
        QVERIFY2(countsDiffer(db).isEmpty(), qPrintable(QStringLiteral("after restore: ") + countsDiffer(db)));

        // A flat file imported back over slips deleted and slips changed since.
        QTemporaryDir flat;
        QTemporaryDir translator;
        QCOMPARE(cli(t, {QStringLiteral("install-translator"), QStringLiteral("--translator-dir"), translator.path()})
                     .exitCode,
                 0);
        const QStringList exported = editable.mid(20, 20);
        const ToolRun exportRun =
            cli(t, QStringList{QStringLiteral("export-flat"), QStringLiteral("--dir"), flat.path()} + exported);
        QVERIFY2(exportRun.exitCode == 0, qPrintable(exportRun.out + exportRun.err));
        const QStringList files = QDir(flat.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QCOMPARE(cli(t, QStringList{QStringLiteral("delete")} + exported.mid(0, 10)).exitCode, 0);
        QVERIFY(db.exec(QStringLiteral("UPDATE SSPCP SET KOD_P = 3 WHERE CAR = ?"), {exported.last()}));
        QCOMPARE(cli(t, {QStringLiteral("import-flat"), QDir(flat.path()).filePath(files.first()),
                         QStringLiteral("--all"), QStringLiteral("--yes")})
                     .exitCode,
                 0);
        QVERIFY2(countsDiffer(db).isEmpty(), qPrintable(QStringLiteral("after flat import: ") + countsDiffer(db)));
    }
};

QTEST_GUILESS_MAIN(TestSlipCounts)
#include "tst_slipcounts.moc"
