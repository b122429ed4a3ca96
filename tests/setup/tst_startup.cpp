/*
 * Checks what Startup does with a data folder: it stops when the database is missing or cannot be
 * opened, completes a second workstation's folder, and on the first run carries an older
 * installation over. Installation makes a fresh folder whose database is still marked as not yet
 * run, and makeOlderInstallation writes the older layout with a few rows per table. Startup::run
 * takes a callback that returns the older folder's path; an empty path cancels the first run, and
 * later starts do not call it. The first-run marker (KET of tbltab record 002) becomes Y only when
 * the carry-over succeeds. The last case checks Migration::cleanUpSeries on slips that share a
 * reference.
 */
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/IniFile.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/SchemaInstaller.h"
#include "db/Statement.h"
#include "setup/Migration.h"
#include "setup/Startup.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompter.h"
#include "support/StartedProgram.h"
#include "support/TestSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A fresh data folder holding a shipped database whose first-run marker is still "N".
struct Installation
{
    QTemporaryDir dir;
    Database db;
    ScriptedPrompter prompter;
    FixedClock clock;
    // The session refers to db, prompter and clock, so it must stay declared after them.
    Session session{db, prompter, clock};

    Installation()
    {
        session.dataDir = dir.path();
        Database fresh;
        // The database is made here with the older shared key; Startup is expected to open it
        // later through the folder's configuration.
        fresh.open(DataFolder::databasePath(dir.path()), DatabaseKey::olderSharedKey(),
                   Database::OpenMode::CreateIfMissing);
        SchemaInstaller::install(fresh);
    }
    // The marker is N while the first run is pending and Y after it has succeeded.
    QString marker() { return db.lookup(QStringLiteral("select KET as value_1 from tbltab where kdrec='002'")); }
};

// An older installation: an encrypted pabeka.db with an older column set (no MARK, no levy lines
// 21 to 23, no PNBP_Terutang) and a few rows in every table the migration copies.
void makeOlderInstallation(const QString& folder, const QStringList& leaveOut = {})
{
    Database old;
    QVERIFY(
        old.open(DataFolder::databasePath(folder), DatabaseKey::olderSharedKey(), Database::OpenMode::CreateIfMissing));
    const QStringList tables{
        QStringLiteral("CREATE TABLE SSPCP (KOD_BANK TEXT, LOK_BANK TEXT, REF_BANK TEXT, TAN_RB TEXT, CAR TEXT, "
                       "SERI_SSPCP INTEGER, TRA TEXT, NAM_IM TEXT, JUM_P1 REAL, KOD_JP1 TEXT)"),
        QStringLiteral("CREATE TABLE RESPON (created_date TEXT, NOM_REF TEXT, JEN_RES TEXT, UR_RES1 TEXT)"),
        QStringLiteral("CREATE TABLE SETTING (setting_id TEXT, setting_value TEXT)"),
        QStringLiteral("CREATE TABLE USER_LIST (User_id INTEGER PRIMARY KEY, UserName TEXT, Password TEXT, "
                       "Full_name TEXT, Division TEXT, is_active INTEGER)"),
        QStringLiteral("CREATE TABLE KODK (Created_date TEXT, created_by INTEGER, KOD_KPBC TEXT, NAM_KPBC TEXT, "
                       "NOM_KPBC TEXT, KET_KPBC TEXT)"),
        QStringLiteral("CREATE TABLE IDI (NAM_IM TEXT, NPWP_IM TEXT)")};
    for (const QString& sql : tables) {
        // The third space-separated word of each statement is the table name ("CREATE TABLE SSPCP
        // (..." gives SSPCP), so leaveOut removes whole tables by name.
        if (!leaveOut.contains(sql.section(QLatin1Char(' '), 2, 2)))
            QVERIFY(old.exec(sql));
    }
    // The inserts are not checked, so one aimed at a left-out table fails without stopping the
    // fixture. CAR is NULL for the carry-over to fill.
    old.exec(QStringLiteral("INSERT INTO SSPCP VALUES ('008','0101','000001','2015-05-02',NULL,1,'COMPLETED','PT LAMA',"
                            "1500,'CUD')"));
    // The doubled quote stores PT O'NEIL, and the NULL series covers slips that never had one.
    old.exec(QStringLiteral("INSERT INTO SSPCP VALUES ('008','0101','000002','2015-05-03',NULL,NULL,'EDIT',"
                            "'PT O''NEIL',0,'CUD')"));
    old.exec(QStringLiteral("INSERT INTO RESPON VALUES ('2015-05-04 10:00:00','008010100000120150502','100','OK')"));
    old.exec(QStringLiteral("INSERT INTO SETTING VALUES ('nama_bank','BANK LAMA')"));
    old.exec(QStringLiteral("INSERT INTO USER_LIST VALUES (1,'admin','lama','Admin Lama','Administrator',-1)"));
    old.exec(QStringLiteral(
        "INSERT INTO KODK VALUES ('2015-01-01',1,'040300','TG PRIOK','KPBC040300','KPU TANJUNG PRIOK')"));
    old.exec(QStringLiteral("INSERT INTO IDI VALUES ('PT LAMA','012345678901000')"));
}
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void missingDatabaseEndsTheStart()
    {
        QTemporaryDir dir;
        Database db;
        ScriptedPrompter prompter;
        FixedClock clock;
        Session s(db, prompter, clock);
        s.dataDir = dir.path();
        // With no database file in the folder the start fails after one critical message, and no
        // empty database is created in its place.
        QVERIFY(!Startup(s).run({}));
        QCOMPARE(prompter.messages().size(), 1);
        QCOMPARE(prompter.last().title, QStringLiteral("Pabeka 6.6"));
        QCOMPARE(prompter.last().text, QStringLiteral("Database tidak ditemukan, program akan tertutup secara "
                                                      "otomatis\nHubungi Administrator anda !"));
        QCOMPARE(prompter.last().icon, Prompter::Icon::Critical);
        QVERIFY(!QFile::exists(DataFolder::databasePath(dir.path())));
    }

    // A second workstation's folder starts with only what names its database (pabeka.ini): the
    // first start makes the rest, the shipped translator scripts among it; a branch's own script stays.
    void theFirstStartCompletesTheFolder()
    {
        TestSession t;
        // Marking the first run as done makes this folder behave as a second workstation's, so no
        // older folder is asked for.
        QVERIFY(t.db().exec(QStringLiteral("update tbltab set KET='Y' where kdrec='002' and kdtab='00'")));
        const QDir dir(t.dataDir());
        for (const QString& name :
             dir.entryList({QStringLiteral("*.ESP"), QStringLiteral("*.txt"), QStringLiteral("ver.ini")}))
            QVERIFY(QFile::remove(dir.filePath(name)));
        QVERIFY(QDir(dir.filePath(QStringLiteral("History"))).removeRecursively());
        QFile own(dir.filePath(QStringLiteral("pkccom.esp")));
        // A script written by the branch before the start must come out with its content
        // unchanged.
        QVERIFY(own.open(QIODevice::WriteOnly) && own.write("milik cabang\n") > 0);
        own.close();

        StartedProgram started(dir.path());
        QVERIFY2(started.ok,
                 qPrintable(started.prompter.messages().isEmpty() ? QString() : started.prompter.last().text));
        for (const char* made : {"ver.ini", "about.txt", "version.txt", "History/Inbox", "PKGWQ.ESP", "PKCXTC.ESP"})
            QVERIFY2(QFileInfo::exists(dir.filePath(QLatin1String(made))), made);
        // The shipped script is not written under its upper-case name beside the branch's own one.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("PKCCOM.ESP"))));
        QVERIFY(own.open(QIODevice::ReadOnly));
        QCOMPARE(own.readAll(), QByteArray("milik cabang\n"));
    }

    void wrongPasswordShowsEngineErrorNotKey()
    {
        Installation inst;
        // A wrong password in the folder's configuration makes the database fail to open.
        QVERIFY(IniFile::writeValue(DataFolder::configPath(inst.dir.path()), QStringLiteral("database"),
                                    QStringLiteral("password"), QStringLiteral("KunciSalah99")));
        QVERIFY(!Startup(inst.session).run({}));
        QCOMPARE(inst.prompter.messages().size(), 1);
        QVERIFY(inst.prompter.last().text.contains(QStringLiteral("Database tidak dapat dibuka")));
        // The message gives the engine's error but never the password that was tried.
        QVERIFY(!inst.prompter.last().text.contains(QStringLiteral("KunciSalah99")));
        QVERIFY(!inst.db.isOpen());
    }

    void cancelledFirstRunLeavesMarker()
    {
        Installation inst;
        // A callback returning an empty path cancels the first run; the start fails and the marker
        // stays N, so the next start asks again.
        QVERIFY(!Startup(inst.session).run([] { return QString(); }));
        QVERIFY(DatabaseKey::open(inst.db, inst.dir.path()));
        QCOMPARE(inst.marker(), QStringLiteral("N"));
    }

    void firstRunCarriesOlderDataOver()
    {
        Installation inst;
        QTemporaryDir older;
        makeOlderInstallation(older.path());
        // The older folder holds ABOUT.TXT in upper case; it must arrive as about.txt.
        QFile about(older.filePath(QStringLiteral("ABOUT.TXT")));
        QVERIFY(about.open(QIODevice::WriteOnly));
        about.write("Bank Lama\r\n");
        about.close();

        // The number of callback calls shows whether a start asked for the older folder.
        int asked = 0;
        QVERIFY(Startup(inst.session).run([&] {
            ++asked;
            return older.path();
        }));
        QCOMPARE(asked, 1);
        Database& db = inst.db;
        QCOMPARE(inst.marker(), QStringLiteral("Y"));
        QCOMPARE(db.lookup(QStringLiteral("select count(*) as value_1 from sspcp")), QStringLiteral("2"));
        // Columns the older table lacked hold their defaults; CAR and MARK are right.
        QCOMPARE(db.lookup(QStringLiteral("select KOD_JP21||KOD_JP23||MARK||CAR as value_1 from sspcp where "
                                          "REF_BANK='000001'")),
                 QStringLiteral("ADDSGDX"
                                "008010100000102052015"));
        QCOMPARE(db.lookup(QStringLiteral("select NAM_IM as value_1 from sspcp where REF_BANK='000002'")),
                 QStringLiteral("PT O'NEIL"));
        QCOMPARE(db.lookup(QStringLiteral("select setting_value as value_1 from setting where setting_id='nama_bank'")),
                 QStringLiteral("BANK LAMA"));
        QCOMPARE(db.lookup(QStringLiteral("select count(*) as value_1 from setting where setting_id='nama_bank'")),
                 QStringLiteral("1"));
        // The older settings have no bank code or place here, so the counter stays at 1; in
        // carriedUsersAndReferencesDoNotCollide, where they are set, it reaches 3.
        QCOMPARE(db.lookup(QStringLiteral("select setting_value as value_1 from setting where setting_id='No_sspcp'")),
                 QStringLiteral("1"));
        QCOMPARE(db.lookup(QStringLiteral("select count(*) as value_1 from respon")), QStringLiteral("1"));
        QCOMPARE(db.lookup(QStringLiteral("select Full_name as value_1 from user_list where UserName='admin'")),
                 QStringLiteral("Admin Lama"));
        QCOMPARE(db.lookup(QStringLiteral("select NOM_KPBC as value_1 from kodk")), QStringLiteral("KPBC040300"));
        QCOMPARE(db.lookup(QStringLiteral("select NPWP_IM as value_1 from idi")), QStringLiteral("012345678901000"));
        // Present files are copied under their usual names; a missing script does not stop the start,
        // the one shipped with the program takes its place.
        QVERIFY(QFile::exists(inst.dir.filePath(QStringLiteral("about.txt"))));
        QVERIFY(QFile::exists(inst.dir.filePath(QStringLiteral("PKGWQ.ESP"))));

        // The next start goes straight on.
        inst.db.close();
        QVERIFY(Startup(inst.session).run([&] {
            ++asked;
            return older.path();
        }));
        // The marker is Y now, so the second start does not call the callback.
        QCOMPARE(asked, 1);
    }

    // The installation's Administrator and an older user of the same name: one of them may log in,
    // the one made at installation. Carried slips of this branch move the reference counter past
    // their numbers, so a new slip never takes a number one of them has.
    void carriedUsersAndReferencesDoNotCollide()
    {
        Installation inst;
        {
            Database fresh;
            QVERIFY(fresh.open(DataFolder::databasePath(inst.dir.path()), DatabaseKey::olderSharedKey()));
            // 'Admin ' differs from the older 'admin' in case and a trailing space, yet the two
            // count as one name, and this one, made at installation, stays the one that may log
            // in.
            QVERIFY(
                fresh.exec(QStringLiteral("INSERT INTO USER_LIST (UserName, Password, Full_name, Division, "
                                          "is_active) VALUES ('Admin ', 'baru', 'Admin Baru', 'Administrator', -1)")));
        }
        QTemporaryDir older;
        makeOlderInstallation(older.path());
        {
            Database old;
            QVERIFY(old.open(DataFolder::databasePath(older.path()), DatabaseKey::olderSharedKey()));
            // With the bank code and place set, the carried slips count as this branch's own, so
            // their references move the counter.
            QVERIFY(old.exec(QStringLiteral("INSERT INTO SETTING VALUES ('kode_bank','008'), ('lokasi_bank','0101')")));
            QVERIFY(old.exec(QStringLiteral("INSERT INTO USER_LIST VALUES (2,'siti','lama','Siti','Maker',-1)")));
        }
        QVERIFY(Startup(inst.session).run([&] { return older.path(); }));
        Database& db = inst.db;
        QCOMPARE(db.lookup(QStringLiteral("select group_concat(Full_name, ',') as value_1 from (select Full_name from "
                                          "user_list where is_active = -1 order by Full_name)")),
                 QStringLiteral("Admin Baru,Siti"));
        // The older admin is carried over but made inactive rather than dropped.
        QCOMPARE(db.lookup(QStringLiteral("select count(*) as value_1 from user_list where Full_name = 'Admin Lama' "
                                          "and is_active = 0")),
                 QStringLiteral("1"));
        // The carried references are 000001 and 000002, so the next free number is 3.
        QCOMPARE(db.lookup(QStringLiteral("select setting_value as value_1 from setting where setting_id='No_sspcp'")),
                 QStringLiteral("3"));
    }

    void olderFileWithoutATableIsReportedAndNothingCopied()
    {
        Installation inst;
        QTemporaryDir older;
        makeOlderInstallation(older.path(), {QStringLiteral("KODK")});
        QVERIFY(!Startup(inst.session).run([&] { return older.path(); }));
        // When a table is missing from the older file, the message names it, the run fails, the
        // marker stays N and no slip is copied.
        QVERIFY(inst.prompter.last().text.contains(QStringLiteral("Tabel KODK tidak ada")));
        QVERIFY(DatabaseKey::open(inst.db, inst.dir.path()));
        QCOMPARE(inst.marker(), QStringLiteral("N"));
        QCOMPARE(inst.db.lookup(QStringLiteral("select count(*) as value_1 from sspcp")), QStringLiteral("0"));
    }

    void seriesCleanUp_data()
    {
        QTest::addColumn<QVariantList>("series");
        QTest::addColumn<QVariantList>("kept");
        const QVariant none;
        // Slips that share reference 000009, going by these rows: where some have a series, only
        // those with the highest one stay; where none has a series, all stay.
        QTest::newRow("1,2,2 keeps both 2") << QVariantList{1, 2, 2} << QVariantList{2, 2};
        QTest::newRow("3 and none keeps 3") << QVariantList{3, none} << QVariantList{3};
        QTest::newRow("single row untouched") << QVariantList{none} << QVariantList{none};
        QTest::newRow("no series at all kept") << QVariantList{none, none} << QVariantList{none, none};
    }

    void seriesCleanUp()
    {
        QFETCH(QVariantList, series);
        QFETCH(QVariantList, kept);
        TestSession t;
        int day = 1;
        // Each slip gets the next day (2026-01-01, 2026-01-02, ...), so rows with the same
        // reference differ by date.
        for (const QVariant& seri : series)
            t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000009")},
                       {QStringLiteral("TAN_RB"), QStringLiteral("2026-01-%1").arg(day++, 2, 10, QLatin1Char('0'))},
                       {QStringLiteral("SERI_SSPCP"), seri}});
        // A slip with another reference and series 1 must survive the clean-up; addSlip returns
        // its CAR, which is used to find it afterwards.
        const QString other =
            t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000777")}, {QStringLiteral("SERI_SSPCP"), 1}});
        Migration::cleanUpSeries(t.session());
        QVariantList remaining;
        Statement st(t.db(), QStringLiteral("select SERI_SSPCP from sspcp where REF_BANK='000009' order by rowid"));
        while (st.next())
            remaining << st.value(0);
        QCOMPARE(remaining.size(), kept.size());
        for (int i = 0; i < kept.size(); ++i)
            QCOMPARE(remaining[i].isNull() ? QVariant() : QVariant(remaining[i].toInt()), kept[i]);
        QCOMPARE(t.db().lookup(QStringLiteral("select count(*) as value_1 from sspcp where car=?"), {other}),
                 QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
