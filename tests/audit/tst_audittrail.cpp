// Every change a person makes leaves one row in the audit trail naming who and what; the rows
// cannot be changed or removed, and a restored or imported file brings none of its own.
#include "../comm/CommWorkplace.h"
#include "admin/BranchSettings.h"
#include "admin/UserAccounts.h"
#include "comm/Resend.h"
#include "comm/SlipRoad.h"
#include "core/AuditTrail.h"
#include "db/SchemaInstaller.h"
#include "login/LoginService.h"
#include "maintenance/DatabaseCompactor.h"
#include "maintenance/FlatImport.h"
#include "maintenance/SlipBackup.h"
#include "maintenance/SlipDeletion.h"
#include "maintenance/SlipRestore.h"
#include "setup/SchemaVersion.h"
#include "slips/SlipControls.h"
#include "slips/SlipEntry.h"

#include <QtTest>

namespace {
using Action = AuditTrail::Action;

QList<AuditTrail::Row> allRows(Database& db)
{
    // Uses an empty filter, so every row is listed; the result of list is ignored, so a failed
    // listing yields an empty list. Rows come newest first.
    QList<AuditTrail::Row> rows;
    AuditTrail::list(db, {}, &rows);
    return rows;
}

// The rows added since `before` rows were stored, oldest first.
QList<AuditTrail::Row> rowsAfter(Database& db, qsizetype before)
{
    QList<AuditTrail::Row> rows = allRows(db);
    // Reversed to oldest first, so mid(before) skips the rows that already existed. Example: with
    // before = 3 and one new row, the reversed list of 4 keeps only its last row. This works only
    // while no existing row disappears.
    std::reverse(rows.begin(), rows.end());
    return rows.mid(before);
}

QString backupOf(TestSession& t, const QString& car, const QString& folder)
{
    return SlipBackup(t.session()).write({car}, folder).file;
}
} // namespace

class tst_AuditTrail : public QObject
{
    Q_OBJECT

private slots:
    void eachChangeLeavesOneRow_data()
    {
        // The action is carried as an int and cast back in the test, and each row is named by its
        // AuditTrail::text label.
        QTest::addColumn<int>("action");
        for (const Action a :
             {Action::SaveSlip, Action::BuildSlip, Action::CancelSlip, Action::ResendSlip, Action::Communicate,
              Action::DeleteSlip, Action::RestoreSlip, Action::ImportSlip, Action::ExportFlat, Action::Backup,
              Action::Compact, Action::AddUser, Action::ChangeUser, Action::ChangePassword, Action::DeactivateUser,
              Action::ChangeSetting, Action::Login, Action::LoginRefused})
            QTest::newRow(qPrintable(AuditTrail::text(a))) << int(a);
    }

    // The change is made as the logic layer makes it for the window and the command line alike.
    void eachChangeLeavesOneRow()
    {
        QFETCH(int, action);
        // A simulated workplace, so building, cancelling, resending and communicating can run end
        // to end.
        Workplace w(true);
        QVERIFY(w.ok());
        TestSession& t = w.t;
        t.session().userName = QStringLiteral("operator");
        // The command-line origin is why the row's origin must read "Baris perintah".
        t.session().origin = Session::Origin::CommandLine;
        const QString folder = t.dataDir() + QStringLiteral("/keluar");
        QVERIFY(QDir().mkpath(folder));
        SlipRoad road(t.session());
        UserAccounts accounts(t.session());
        // The second account is added before the count is taken, so its creation is not counted as
        // part of the change.
        const qint64 siti =
            t.addUser(QStringLiteral("siti"), QStringLiteral("lama"), QStringLiteral("Maker")).toLongLong();

        // What must be there before the change, and the change itself: its expected object.
        std::function<QString()> change;
        // The expected user is the session's, except for logins, where the row names the account
        // logging in.
        QString user = QStringLiteral("operator");
        switch (Action(action)) {
        case Action::SaveSlip:
            // Each lambda returns the object its row should name, or an empty string when the
            // change fails. Init-captures such as car = t.addSlip(...) run when the lambda is
            // built, which is before the count, so only the change itself is measured.
            change = [&] {
                SlipEntry entry(t.session());
                entry.OpenForm(QString());
                entry.newRecord();
                entry.values().setText(SlipControls::Office, QStringLiteral("040300"));
                entry.values().setText(SlipControls::levy(1), QStringLiteral("1.000.000"));
                // A refused save returns a fixed text instead of the CAR, so the object comparison
                // fails and the prompter texts explain why.
                return entry.saveFields().saved ? entry.getCAR() : QStringLiteral("(tidak tersimpan)");
            };
            break;
        case Action::BuildSlip:
            change = [&, car = t.addSlip({{"JUM_P1", 150000}})] {
                return road.workflow().buildSlip(car).ok ? car : QString();
            };
            break;
        case Action::CancelSlip:
            // The slip is built into the translator's queue first, so there is something to
            // cancel.
            change = [&, car = w.queuedSlip(QStringLiteral("000001"), QStringLiteral("1"))] {
                return road.workflow().cancelSlip(car).ok ? car : QString();
            };
            break;
        case Action::ResendSlip:
            change = [&, car = t.addSlip({{"TRA", "DELIVERED"}, {"JUM_P1", 150000}})] {
                return Resend(road).resendSlip(car).outcome.ok ? car : QString();
            };
            break;
        case Action::Communicate:
            // The queued slip is made outside the lambda, so anything it records comes before the
            // count. The object is the run's log id.
            w.queuedSlip(QStringLiteral("000001"), QStringLiteral("1"));
            change = [&] { return w.run().logId; };
            break;
        case Action::DeleteSlip:
            change = [&, car = t.addSlip()] {
                return SlipDeletion(t.session()).remove({car}).deleted ? car : QString();
            };
            break;
        case Action::RestoreSlip: {
            // The file is written (and its backup recorded) before the change.
            const QString car = t.addSlip();
            const QString file = backupOf(t, car, folder);
            // The car and file are copied into the lambda, because the locals of this case block
            // are gone by the time change() runs.
            change = [&, car, file] {
                SlipRestore restore(t.session());
                restore.read(file);
                return restore.restore({car}).copied == 1 ? car : QString();
            };
            break;
        }
        case Action::ImportSlip: {
            const QString car = t.addSlip({{"JUM_P1", 150000}});
            QString file;
            // The flat file is written before the change, so any row the export itself leaves
            // falls before the count.
            QVERIFY(road.writer().WriteBatchFlat({car}, folder, &file, true));
            change = [&, car, file] {
                FlatImport import(t.session(), FlatImport::Version::V60);
                import.read(file);
                return import.import({car}).copied == 1 ? car : QString();
            };
            break;
        }
        case Action::ExportFlat:
            change = [&, car = t.addSlip({{"JUM_P1", 150000}})] {
                QString file;
                return road.writer().WriteBatchFlat({car}, folder, &file, true) ? file : QString();
            };
            break;
        case Action::Backup:
            change = [&, car = t.addSlip()] { return backupOf(t, car, folder); };
            break;
        case Action::Compact:
            // The object of a compact is the database file's path.
            change = [&] { return DatabaseCompactor(t.session()).run().compacted ? t.db().path() : QString(); };
            break;
        case Action::AddUser:
            change = [&] {
                // Id 0 goes through save as a new account, while the existing account's id is used
                // when changing one.
                return accounts.save({0, QStringLiteral("budi"), QStringLiteral("Sandi-Budi-1"),
                                      QStringLiteral("Sandi-Budi-1"), QStringLiteral("Budi"),
                                      QStringLiteral("Checker")})
                               .ok
                           ? QStringLiteral("budi")
                           : QString();
            };
            break;
        case Action::ChangeUser:
            change = [&] {
                return accounts.save({siti,
                                      QStringLiteral("siti"),
                                      {},
                                      {},
                                      QStringLiteral("Siti A"),
                                      QStringLiteral("Checker")})
                               .ok
                           ? QStringLiteral("siti")
                           : QString();
            };
            break;
        case Action::ChangePassword:
            change = [&] {
                return accounts.changePassword(siti, QStringLiteral("Sandi-Baru-1"), QStringLiteral("Sandi-Baru-1")).ok
                           ? QStringLiteral("siti")
                           : QString();
            };
            break;
        case Action::DeactivateUser:
            change = [&] { return accounts.deactivate(siti).ok ? QStringLiteral("siti") : QString(); };
            break;
        case Action::ChangeSetting:
            change = [&] {
                QHash<QString, QString> values{{QStringLiteral("Nama Network"), QStringLiteral("CABANG2")}};
                return BranchSettings(t.session()).save(values).ok ? QStringLiteral("Nama Network") : QString();
            };
            break;
        case Action::Login:
            user = QStringLiteral("siti");
            change = [&] {
                // The password is the one given when the account was added, so the login succeeds.
                return LoginService(t.session()).login(QStringLiteral("siti"), QStringLiteral("lama")).ok
                           ? QStringLiteral("siti")
                           : QString();
            };
            break;
        case Action::LoginRefused:
            user = QStringLiteral("siti");
            change = [&] {
                // The outcome is inverted: the account name comes back only when the login is
                // refused, and an empty string flags an unexpected success.
                return LoginService(t.session()).login(QStringLiteral("siti"), QStringLiteral("salah")).ok
                           ? QString()
                           : QStringLiteral("siti");
            };
            break;
        }

        const qsizetype before = allRows(t.db()).size();
        const QString object = change();
        const QList<AuditTrail::Row> added = rowsAfter(t.db(), before);
        // On a server database compacting records no row and yields an empty object, so this case
        // is settled before the object check.
        if (Action(action) == Action::Compact && t.db().isServer()) {
            // The server compacts itself; the command changes nothing there and records nothing.
            QCOMPARE(added.size(), 0);
            return;
        }
        // On failure the message shows the prompter's texts, which tell why the change didn't
        // happen.
        QVERIFY2(!object.isEmpty(), qPrintable(t.prompter().texts().join(u'|')));
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.first().action, AuditTrail::text(Action(action)));
        QCOMPARE(added.first().object, object);
        QCOMPARE(added.first().user, user);
        QCOMPARE(added.first().origin, QStringLiteral("Baris perintah"));
        QVERIFY(!added.first().host.isEmpty());
        // The row is stamped from the session's test clock, to the second, so it must equal that
        // clock's current time.
        QCOMPARE(added.first().time, t.clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // The rows before the change are all still there (compact keeps them too).
        QCOMPARE(allRows(t.db()).size(), before + 1);
    }

    // Nothing secret lands in the trail: neither the password of a refused login nor a new one.
    void noSecretIsWritten()
    {
        TestSession t;
        QVERIFY(t.ok());
        // The helper's account creation must leave no row, since exactly two are expected below.
        t.addUser(QStringLiteral("siti"), QStringLiteral("rahasia-lama"), QStringLiteral("Maker"));
        LoginService(t.session()).login(QStringLiteral("siti"), QStringLiteral("tebakan-salah"));
        UserAccounts(t.session())
            .save({0, QStringLiteral("budi"), QStringLiteral("rahasia-baru"), QStringLiteral("rahasia-baru"),
                   QStringLiteral("Budi"), QStringLiteral("Maker")});
        const QList<AuditTrail::Row> rows = allRows(t.db());
        // The two rows are the refused login and the added account; no cell of either may hold any
        // of the passwords used.
        QCOMPARE(rows.size(), 2);
        for (const AuditTrail::Row& row : rows)
            for (const QString& cell : AuditTrail::cells(row))
                QVERIFY2(!cell.contains(QLatin1String("rahasia")) && !cell.contains(QLatin1String("tebakan")),
                         qPrintable(cell));
    }

    void rowsCannotBeChangedOrRemoved_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("update") << QStringLiteral("UPDATE log_audit SET pengguna = 'orang lain'");
        QTest::newRow("delete one") << QStringLiteral("DELETE FROM log_audit WHERE aksi = 'Login'");
        QTest::newRow("delete all") << QStringLiteral("DELETE FROM log_audit");
    }

    void rowsCannotBeChangedOrRemoved()
    {
        QFETCH(QString, sql);
        TestSession t;
        QVERIFY(t.ok());
        t.session().userName = QStringLiteral("kepala");
        // One recorded row; then each statement must fail and that row must keep its original
        // user.
        QVERIFY(AuditTrail::record(t.session(), Action::Login, QStringLiteral("kepala")));
        QVERIFY(!t.db().exec(sql));
        const QList<AuditTrail::Row> rows = allRows(t.db());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().user, QStringLiteral("kepala"));
    }

    // A file made on another branch's database carries slips only: restoring or importing it here
    // adds this branch's own rows and nothing of the trail over there.
    void restoredFileBringsNoForeignRows_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("restore .DAT") << true;
        QTest::newRow("import flat 6.0") << false;
    }

    void restoredFileBringsNoForeignRows()
    {
        QFETCH(bool, restore);
        Workplace there(true);
        QVERIFY(there.ok());
        there.t.session().userName = QStringLiteral("orang_lain");
        const QString car = there.t.addSlip({{"JUM_P1", 150000}});
        SlipRoad road(there.t.session());
        // A second slip is added and deleted so the far database's trail has rows of its own to
        // leave behind.
        QVERIFY(SlipDeletion(there.t.session()).remove({there.t.addSlip({{"REF_BANK", "000777"}})}).deleted);
        QString file;
        if (restore)
            file = backupOf(there.t, car, there.t.dataDir());
        else
            QVERIFY(road.writer().WriteBatchFlat({car}, there.t.dataDir(), &file, true));
        QVERIFY(!file.isEmpty());
        // At least two rows exist there, from the deletion and from writing the file.
        QVERIFY(allRows(there.t.db()).size() >= 2);

        Workplace here(true);
        QVERIFY(here.ok());
        here.t.session().userName = QStringLiteral("kepala");
        int copied = 0;
        if (restore) {
            SlipRestore r(here.t.session());
            r.read(file);
            copied = r.restore({car}).copied;
        } else {
            FlatImport i(here.t.session(), FlatImport::Version::V60);
            i.read(file);
            copied = i.import({car}).copied;
        }
        QCOMPARE(copied, 1);
        const QList<AuditTrail::Row> rows = allRows(here.t.db());
        // Here the only row is the restore or import itself, naming this session's user and the
        // copied CAR.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().user, QStringLiteral("kepala"));
        QCOMPARE(rows.first().object, car);
    }

    // A database of the layout before the trail gets it, append-only, on its first start.
    void upgradeAddsTheTrail()
    {
        TestSession t;
        QVERIFY(t.ok());
        // Dropping the table and setting version 2 gives a database laid out as before the trail
        // existed.
        QVERIFY(t.db().exec(QStringLiteral("DROP TABLE log_audit")));
        QVERIFY(t.db().setSchemaVersion(2));
        QVERIFY(!t.db().hasTable(QStringLiteral("log_audit")));
        QString error;
        // The upgrade goes to version 3 and creates the table; the refused DELETE afterwards shows
        // the append-only rule comes with it.
        QVERIFY2(SchemaVersion::upgrade(t.db(), &error), qPrintable(error));
        QCOMPARE(SchemaVersion::of(t.db()), 3);
        QVERIFY(t.db().hasTable(QStringLiteral("log_audit")));
        t.session().userName = QStringLiteral("kepala");
        QVERIFY(AuditTrail::record(t.session(), Action::Login, QStringLiteral("kepala")));
        QVERIFY(!t.db().exec(QStringLiteral("DELETE FROM log_audit")));
        QCOMPARE(allRows(t.db()).size(), 1);
    }

    // `audit list`'s choices: a period of days, a user (any letter case) and an object.
    void listFilters_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QStringList>("objects"); // newest first
        QTest::newRow("everything") << QDate() << QDate() << QString() << QString() << QStringList{"C3", "C2", "C1"};
        QTest::newRow("one day") << QDate(2026, 3, 2) << QDate(2026, 3, 2) << QString() << QString()
                                 << QStringList{"C2"};
        QTest::newRow("from a day on") << QDate(2026, 3, 2) << QDate() << QString() << QString()
                                       << QStringList{"C3", "C2"};
        QTest::newRow("user, other case")
            << QDate() << QDate() << QStringLiteral("SITI") << QString() << QStringList{"C3", "C1"};
        QTest::newRow("car") << QDate() << QDate() << QString() << QStringLiteral("C2") << QStringList{"C2"};
        QTest::newRow("nothing") << QDate(2026, 3, 4) << QDate() << QString() << QString() << QStringList();
    }

    void listFilters()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, user);
        QFETCH(QString, object);
        QFETCH(QStringList, objects);
        TestSession t;
        QVERIFY(t.ok());
        const QList<std::pair<QString, QString>> made{{"siti", "C1"}, {"budi", "C2"}, {"siti", "C3"}};
        for (int day = 0; day < made.size(); ++day) {
            // One row a day, each at the last second of its day, so a filter ending on a day must
            // include that whole day.
            t.clock().set(QDateTime(QDate(2026, 3, 1 + day), QTime(23, 59, 59)));
            // The object and the user are given explicitly rather than taken from the session.
            QVERIFY(AuditTrail::record(t.session(), Action::SaveSlip, made[day].second, made[day].first));
        }
        QList<AuditTrail::Row> rows;
        // For example, "one day" on the second day keeps only C2, "from a day on" keeps C3 and C2,
        // and a start after the third day keeps nothing. An upper-case user name still matches the
        // first and third rows.
        QVERIFY(AuditTrail::list(t.db(), {from, to, user, object}, &rows));
        QStringList listed;
        for (const AuditTrail::Row& row : rows)
            listed << row.object;
        QCOMPARE(listed, objects);
    }
};

QTEST_GUILESS_MAIN(tst_AuditTrail)
#include "tst_audittrail.moc"
