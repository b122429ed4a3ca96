/*
 * Tests the rules UserAccounts applies when creating, editing and deactivating users and when
 * changing passwords. It works against a TestSession database and uses LoginService to prove that
 * stored credentials really let a user in. Helpers build a UserEdit whose two password fields
 * match, and they query USER_LIST directly so the tests can see hashes, activity flags and row
 * counts that UserAccounts itself does not return. The hashing cost is lowered once for the whole
 * run so each hash is fast. Every refused save must leave the table as it was, and edits must keep
 * the id and creation time.
 */
#include "admin/UserAccounts.h"
#include "login/LoginService.h"
#include "login/PasswordHash.h"
#include "support/TestSession.h"

#include <QtTest>

namespace {
// Sets passwordAgain equal to password, so only tests that assign a different value exercise the
// mismatch check. The default full name is non-empty so the required-field check on it does not
// fire unless a test asks for it.
UserEdit newUser(const QString& name, const QString& password, const QString& division,
                 const QString& fullName = QStringLiteral("Nama Lengkap"))
{
    UserEdit e;
    e.userName = name;
    e.password = password;
    e.passwordAgain = password;
    e.fullName = fullName;
    e.division = division;
    return e;
}

// Reads the raw Password column, bypassing UserAccounts, so tests can see whether a hash was
// written, changed or kept.
QString storedPassword(TestSession& t, qint64 id)
{
    return t.db().lookup(QStringLiteral("select Password as value_1 from USER_LIST where User_id=?"), {id});
}

// Counts every row, including inactive users. A refused save therefore shows up as an unchanged
// total.
int rowCount(TestSession& t)
{
    return t.db().lookup(QStringLiteral("select count(*) as value_1 from USER_LIST")).toInt();
}

// Goes through LoginService, so a true result proves the stored hash matches the plain password.
bool canLogIn(TestSession& t, const QString& name, const QString& password)
{
    return LoginService(t.session()).login(name, password).ok;
}
} // namespace

class TestUserAccounts : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test. It makes every PasswordHash::hash call in this run cheap.
    void initTestCase() { PasswordHash::setCost(PasswordHash::Cost::Minimum); }

    void newUserIsStoredWithAHashAndLogsIn()
    {
        TestSession t;
        UserAccounts accounts(t.session());
        qint64 id = 0;
        // The name and division carry extra spaces. They are stored trimmed, the division is
        // stored as "Maker", and logging in as "SITI" succeeds, so user names match regardless of
        // letter case.
        const Outcome saved = accounts.save(
            newUser(QStringLiteral("  siti "), QStringLiteral("Kata Sandi 1"), QStringLiteral(" maker ")), &id);
        QVERIFY2(saved.ok, qPrintable(saved.message));
        QCOMPARE(saved.message, QStringLiteral("Data User Telah Tersimpan"));

        const std::optional<UserRecord> user = accounts.activeUser(id);
        QVERIFY(user);
        QCOMPARE(user->userName, QStringLiteral("siti"));
        QCOMPARE(user->division, QStringLiteral("Maker"));
        // The created date is taken from the test session's clock, not the wall clock.
        QCOMPARE(user->createdDate, QStringLiteral("2026-03-01 09:05:07"));
        QVERIFY(user->hasPassword);
        const QString stored = storedPassword(t, id);
        QVERIFY(PasswordHash::isHash(stored));
        // The stored value must be recognised as a hash and must contain no part of the plain
        // password.
        QVERIFY(!stored.contains(QLatin1String("Sandi")));
        QVERIFY(canLogIn(t, QStringLiteral("SITI"), QStringLiteral("Kata Sandi 1")));
    }

    void refusedSavesWriteNothing_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("division");
        QTest::addColumn<QString>("message");
        const QString ok = QStringLiteral("rahasia-1");
        // A single space counts as an empty username. When two fields are wrong, the message from
        // the field checked later is the one reported, as the next two rows show.
        QTest::newRow("username empty") << " " << ok << ok << "Siti"
                                        << "Maker"
                                        << "Harap Mengisi Kolom Username Terlebih Dahulu";
        QTest::newRow("password empty") << "siti"
                                        << ""
                                        << ""
                                        << "Siti"
                                        << "Maker"
                                        << "Harap Mengisi Kolom Password Terlebih Dahulu";
        QTest::newRow("username and full name empty: the later speaks")
            << "" << ok << ok << ""
            << "Maker"
            << "Harap Mengisi Kolom Nama Lengkap Terlebih Dahulu";
        QTest::newRow("username and division empty") << "" << ok << ok << "Siti"
                                                     << ""
                                                     << "Harap Pilih Divisi Terlebih Dahulu";
        // The repeat differs only in the case of one letter, so the comparison is case-sensitive.
        QTest::newRow("typed twice differently") << "siti" << ok << "rahasiA-1"
                                                 << "Siti"
                                                 << "Maker"
                                                 << "Password Dan Ulangi Password Tidak Sama";
        QTest::newRow("division not one of the three") << "siti" << ok << ok << "Siti"
                                                       << "Teller"
                                                       << "Divisi Harus Administrator, Checker Atau Maker";
        // "ADMIN" clashes with the existing "admin" row, so uniqueness ignores letter case.
        QTest::newRow("name in use, other case") << "ADMIN" << ok << ok << "Siti"
                                                 << "Maker"
                                                 << "Username ADMIN Sudah Digunakan";
        // 51 characters is one over the 50-character limit. The password row below uses the same
        // length, and "tujuh-7" is seven characters, one under the minimum of eight.
        QTest::newRow("username too long") << QString(51, QLatin1Char('u')) << ok << ok << "Siti"
                                           << "Maker"
                                           << "Kolom Username Paling Banyak 50 Karakter";
        QTest::newRow("password too long")
            << "siti" << QString(51, QLatin1Char('p')) << QString(51, QLatin1Char('p')) << "Siti"
            << "Maker"
            << "Kolom Password Paling Banyak 50 Karakter";
        QTest::newRow("password too short") << "siti"
                                            << "tujuh-7"
                                            << "tujuh-7"
                                            << "Siti"
                                            << "Maker"
                                            << "Password Paling Sedikit 8 Karakter";
    }

    void refusedSavesWriteNothing()
    {
        QFETCH(QString, userName);
        QFETCH(QString, password);
        QFETCH(QString, again);
        QFETCH(QString, fullName);
        QFETCH(QString, division);
        QFETCH(QString, message);
        TestSession t;
        // The single existing row gives the name clash for the "ADMIN" case and is the baseline
        // that rowCount compares against.
        t.addUser(QStringLiteral("admin"), PasswordHash::hash(QStringLiteral("x")), QStringLiteral("Administrator"));
        UserAccounts accounts(t.session());
        UserEdit edit = newUser(userName, password, division, fullName);
        edit.passwordAgain = again;

        const Outcome saved = accounts.save(edit);
        QVERIFY(!saved.ok);
        QCOMPARE(saved.message, message);
        // Still one row, so nothing was inserted before the save was refused.
        QCOMPARE(rowCount(t), 1);
    }

    void editingKeepsIdDateAndPasswordUnlessOneIsTyped()
    {
        TestSession t;
        UserAccounts accounts(t.session());
        qint64 id = 0;
        QVERIFY(accounts.save(newUser(QStringLiteral("budi"), QStringLiteral("Sandi-Lama-1"), QStringLiteral("Maker")),
                              &id));
        const QString firstHash = storedPassword(t, id);
        // Advancing the clock by an hour would expose an edit that overwrote the creation time.
        t.clock().advance(3600);

        // An empty password on an edit keeps the stored hash. The new name and division are still
        // saved.
        UserEdit edit = newUser(QStringLiteral("budi2"), {}, QStringLiteral("Checker"), QStringLiteral("Budi Dua"));
        edit.id = id;
        qint64 savedId = 0;
        QVERIFY(accounts.save(edit, &savedId));
        QCOMPARE(savedId, id);
        QCOMPARE(storedPassword(t, id), firstHash);
        const UserRecord after = *accounts.activeUser(id);
        QCOMPARE(after.userName, QStringLiteral("budi2"));
        QCOMPARE(after.division, QStringLiteral("Checker"));
        QCOMPARE(after.createdDate, QStringLiteral("2026-03-01 09:05:07"));
        QCOMPARE(rowCount(t), 1);

        // Typing a new password in both fields replaces the hash, so the old password stops
        // working.
        edit.password = edit.passwordAgain = QStringLiteral("Sandi-Baru-1");
        QVERIFY(accounts.save(edit));
        QVERIFY(canLogIn(t, QStringLiteral("budi2"), QStringLiteral("Sandi-Baru-1")));
        QVERIFY(!canLogIn(t, QStringLiteral("budi2"), QStringLiteral("Sandi-Lama-1")));
    }

    void theLastAdministratorKeepsTheDivision()
    {
        TestSession t;
        UserAccounts accounts(t.session());
        // The division is stored in upper case and still counts as administrator, so the division
        // is compared without regard to letter case.
        const qint64 first = t.addUser(QStringLiteral("kepala"), PasswordHash::hash(QStringLiteral("x")),
                                       QStringLiteral("ADMINISTRATOR"))
                                 .toLongLong();
        // An inactive administrator does not count.
        t.addUser(QStringLiteral("pensiun"), PasswordHash::hash(QStringLiteral("x")), QStringLiteral("Administrator"),
                  {}, false);
        // Changing this user to Maker through an edit would leave no active administrator, so the
        // save is refused and the stored division is unchanged.
        UserEdit demote = newUser(QStringLiteral("kepala"), {}, QStringLiteral("Maker"));
        demote.id = first;

        Outcome saved = accounts.save(demote);
        QVERIFY(!saved.ok);
        QCOMPARE(saved.message,
                 QStringLiteral("User kepala Adalah Administrator Terakhir, Divisinya Tidak Dapat Diubah"));
        QCOMPARE(accounts.activeUser(first)->division, QStringLiteral("ADMINISTRATOR"));

        // Once a second active administrator exists, the same demotion goes through.
        QVERIFY(accounts.save(
            newUser(QStringLiteral("wakil"), QStringLiteral("Sandi-Wakil-1"), QStringLiteral("Administrator"))));
        saved = accounts.save(demote);
        QVERIFY2(saved.ok, qPrintable(saved.message));
        QCOMPARE(accounts.activeUser(first)->division, QStringLiteral("Maker"));
    }

    void deactivatingHidesAndLocksOutButKeepsTheRow()
    {
        TestSession t;
        UserAccounts accounts(t.session());
        // Stored in lower case, this user is still treated as an administrator, and deactivating
        // them is refused.
        const qint64 admin = t.addUser(QStringLiteral("kepala"), PasswordHash::hash(QStringLiteral("x")),
                                       QStringLiteral("administrator"))
                                 .toLongLong();
        qint64 maker = 0;
        QVERIFY(accounts.save(newUser(QStringLiteral("budi"), QStringLiteral("rahasia-1"), QStringLiteral("Maker")),
                              &maker));

        Outcome removed = accounts.deactivate(admin);
        QVERIFY(!removed.ok);
        QCOMPARE(removed.message, QStringLiteral("User kepala Tidak Dapat Dihapus"));

        // Deactivation keeps the row but sets is_active to 0. The user disappears from activeUsers
        // and activeUser and can no longer log in. A second attempt reports the user as not found.
        removed = accounts.deactivate(maker);
        QVERIFY2(removed.ok, qPrintable(removed.message));
        QCOMPARE(accounts.activeUsers().size(), 1);
        QVERIFY(!accounts.activeUser(maker));
        QVERIFY(!canLogIn(t, QStringLiteral("budi"), QStringLiteral("rahasia-1")));
        QCOMPARE(t.db().lookup(QStringLiteral("select is_active as value_1 from USER_LIST where User_id=?"), {maker}),
                 QStringLiteral("0"));
        QCOMPARE(accounts.deactivate(maker).message, QStringLiteral("User Tidak Ditemukan, Mungkin Sudah Dihapus"));
    }

    void changingAPasswordNeedsItTwice()
    {
        TestSession t;
        UserAccounts accounts(t.session());
        qint64 id = 0;
        QVERIFY(accounts.save(newUser(QStringLiteral("budi"), QStringLiteral("Sandi-Lama-1"), QStringLiteral("Maker")),
                              &id));
        // The mismatch is reported and the old password keeps working. The matching call then
        // replaces it.
        QCOMPARE(accounts.changePassword(id, QStringLiteral("Sandi-Baru-1"), QStringLiteral("Sandi-Baru-2")).message,
                 QStringLiteral("Password Dan Ulangi Password Tidak Sama"));
        QVERIFY(canLogIn(t, QStringLiteral("budi"), QStringLiteral("Sandi-Lama-1")));
        QVERIFY(accounts.changePassword(id, QStringLiteral("Sandi-Baru-1"), QStringLiteral("Sandi-Baru-1")));
        QVERIFY(canLogIn(t, QStringLiteral("budi"), QStringLiteral("Sandi-Baru-1")));
    }
};

// No widgets are created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestUserAccounts)
#include "tst_useraccounts.moc"
