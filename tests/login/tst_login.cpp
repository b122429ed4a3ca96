/*
 * Exercises password hashing, the in-process login and the rights of each division, each test once
 * per engine that BothEngines lists. backend() hands the current engine to every TestSession, and
 * init calls PABEKA_REQUIRE_ENGINE before each test. Login tests add USER_LIST rows through the
 * session, call LoginService::login on it, and then check three things: the returned Result, the
 * session's userId, and the messages left on its prompter. Permissions tests compare each
 * division's refused commands with fixed name lists, and check that allows() agrees with refused()
 * for every command.
 */
#include "login/LoginService.h"
#include "login/PasswordHash.h"
#include "login/Permissions.h"
#include "support/BothEngines.h"

#include <QtTest>

// Logins on the encrypted file, then on a server: every test runs on both.
class TestLogin : public QObject
{
    Q_OBJECT

    static TestSession::Backend backend() { return BothEngines::current(); }

private slots:
    // Each test runs once for every row BothEngines adds, one row per engine.
    void initTestCase_data() { BothEngines::addRows(); }

    // Logins below hash and rehash many passwords; the program's own cost is checked here alone.
    void initTestCase() { PasswordHash::setCost(PasswordHash::Cost::Minimum); }

    void init() { PABEKA_REQUIRE_ENGINE(); }

    void hashIsSaltedAndVerifies()
    {
        // Interactive cost is used in this test only, to check the real parameters, and set back
        // to Minimum at once.
        PasswordHash::setCost(PasswordHash::Cost::Interactive);
        const QString a = PasswordHash::hash(QStringLiteral("rahasia"));
        const QString b = PasswordHash::hash(QStringLiteral("rahasia"));
        PasswordHash::setCost(PasswordHash::Cost::Minimum);
        QVERIFY(a.startsWith(QLatin1String("$argon2id$v=19$m=65536,t=2,")));
        // Two hashes of one password differ, so each carries its own salt.
        QVERIFY(a != b);
        QVERIFY(!a.contains(QLatin1String("rahasia")));
        QVERIFY(PasswordHash::verify(a, QStringLiteral("rahasia")));
        QVERIFY(PasswordHash::verify(b, QStringLiteral("rahasia")));
        QVERIFY(!PasswordHash::verify(a, QStringLiteral("Rahasia")));
        // A broken hash and a plain stored password both fail verify; the plain form is
        // LoginService's to handle.
        QVERIFY(!PasswordHash::verify(QStringLiteral("$argon2id$rusak"), QStringLiteral("rahasia")));
        QVERIFY(!PasswordHash::verify(QStringLiteral("rahasia"), QStringLiteral("rahasia")));
    }

    void refusedLogins_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << "budi"
                                        << "salah";
        QTest::newRow("password differs in case") << "budi"
                                                  << "RAHASIA";
        QTest::newRow("unknown user") << "siapa"
                                      << "rahasia";
        // Inactive rows are refused even with the right password, whether it is stored hashed or
        // as typed.
        QTest::newRow("inactive user") << "lama"
                                       << "rahasia";
        QTest::newRow("inactive user with typed password") << "lamaketik"
                                                           << "rahasia";
        // Quotes in either field must be refused like any other wrong input.
        QTest::newRow("quote in user name") << "budi' or '1'='1"
                                            << "rahasia";
        QTest::newRow("quote in password") << "budi"
                                           << "' or '1'='1";
        // An empty password never matches a hashed row.
        QTest::newRow("empty password on hashed row") << "budi"
                                                      << "";
        QTest::newRow("empty user") << ""
                                    << "";
    }

    void refusedLogins()
    {
        QFETCH(QString, userName);
        QFETCH(QString, password);
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        t.addUser(QStringLiteral("budi"), PasswordHash::hash(QStringLiteral("rahasia")), QStringLiteral("Maker"));
        t.addUser(QStringLiteral("lama"), PasswordHash::hash(QStringLiteral("rahasia")), QStringLiteral("Maker"), {},
                  false);
        t.addUser(QStringLiteral("lamaketik"), QStringLiteral("rahasia"), QStringLiteral("Maker"), {}, false);
        // A previous login is set so the test can see that a refusal clears it.
        t.session().userId = QStringLiteral("99");

        const LoginService::Result r = LoginService(t.session()).login(userName, password);

        QVERIFY(!r.ok);
        QVERIFY(r.userId.isEmpty());
        QVERIFY(t.session().userId.isEmpty());
        // Exactly one message, with the same text for every cause, so a refusal doesn't tell which
        // part was wrong.
        QCOMPARE(t.prompter().messages().size(), 1);
        QCOMPARE(t.prompter().last().text, LoginService::failureMessage());
        QCOMPARE(t.prompter().last().title, QStringLiteral("Peringatan salah username & password"));
        QCOMPARE(t.prompter().last().buttons, Prompter::Buttons::Ok);
        // A refused inactive row keeps its typed password: nothing is rewritten on a failure.
        QCOMPARE(t.db().lookup(QStringLiteral("select Password as value_1 from USER_LIST where UserName='lamaketik'")),
                 QStringLiteral("rahasia"));
    }

    void acceptedLoginReturnsTheUser_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("fullName");
        QTest::newRow("exact") << "budi"
                               << "rahasia"
                               << "Budi Santoso";
        // Case in the user name is ignored, while the password row above shows that case in the
        // password is not.
        QTest::newRow("user name in other case") << "BUDI"
                                                 << "rahasia"
                                                 << "Budi Santoso";
        // Two rows named budi: the password decides which one logs in, and the full name shows
        // which it was.
        QTest::newRow("second user of the same name") << "budi"
                                                      << "lain"
                                                      << "Budi Kedua";
        QTest::newRow("quote in password") << "ani"
                                           << "o'neil"
                                           << "Ani";
    }

    void acceptedLoginReturnsTheUser()
    {
        QFETCH(QString, userName);
        QFETCH(QString, password);
        QFETCH(QString, fullName);
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        t.addUser(QStringLiteral("budi"), PasswordHash::hash(QStringLiteral("rahasia")), QStringLiteral("Checker"),
                  QStringLiteral("Budi Santoso"));
        t.addUser(QStringLiteral("budi"), PasswordHash::hash(QStringLiteral("lain")), QStringLiteral("Checker"),
                  QStringLiteral("Budi Kedua"));
        t.addUser(QStringLiteral("ani"), PasswordHash::hash(QStringLiteral("o'neil")), QStringLiteral("Checker"),
                  QStringLiteral("Ani"));

        const LoginService::Result r = LoginService(t.session()).login(userName, password);

        QVERIFY(r.ok);
        QCOMPARE(r.fullName, fullName);
        QCOMPARE(r.division, QStringLiteral("Checker"));
        QCOMPARE(t.session().userId, r.userId);
        // The returned id belongs to the row with the expected full name.
        QCOMPARE(t.db().lookup(QStringLiteral("select Full_name as value_1 from USER_LIST where User_id=?"),
                               {r.userId.toLongLong()}),
                 fullName);
        QVERIFY(t.prompter().messages().isEmpty());
    }

    void typedPasswordIsAcceptedOnceAndReplacedByItsHash()
    {
        TestSession t(backend());
        QVERIFY2(t.ok(), qPrintable(t.error()));
        const QString id =
            t.addUser(QStringLiteral("admin"), QStringLiteral("admin123"), QStringLiteral("Administrator"));
        const QString other = t.addUser(QStringLiteral("siti"), QStringLiteral("siti123"), QStringLiteral("Maker"));
        const auto storedOf = [&](const QString& userId) {
            return t.db().lookup(QStringLiteral("select Password as value_1 from USER_LIST where User_id=?"),
                                 {userId.toLongLong()});
        };

        // A wrong-case attempt fails and leaves the typed password as it was.
        QVERIFY(!LoginService(t.session()).login(QStringLiteral("admin"), QStringLiteral("ADMIN123")).ok);
        QCOMPARE(storedOf(id), QStringLiteral("admin123"));

        const LoginService::Result first =
            LoginService(t.session()).login(QStringLiteral("admin"), QStringLiteral("admin123"));
        QVERIFY(first.ok);
        QCOMPARE(first.userId, id);
        const QString stored = storedOf(id);
        QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(!stored.contains(QLatin1String("admin123")));
        // Only the user who logged in has the stored password replaced; siti's stays as typed.
        QCOMPARE(storedOf(other), QStringLiteral("siti123"));

        // The hash now does the checking: the same password still works, the stored text no longer does.
        QVERIFY(LoginService(t.session()).login(QStringLiteral("admin"), QStringLiteral("admin123")).ok);
        QCOMPARE(storedOf(id), stored);
        // The stored hash itself, given as a password, doesn't log in.
        QVERIFY(!LoginService(t.session()).login(QStringLiteral("admin"), stored).ok);
    }

    void permissionsOfADivision_data()
    {
        QTest::addColumn<QString>("division");
        QTest::addColumn<QStringList>("refused");
        // Names of the commands each division is refused; the test compares them with
        // Commands::name sorted on both sides.
        const QStringList checker{"NewSlip",        "CopySlip",   "PreprintSlip", "RecapSlip", "Settings",
                                  "DocumentGroups", "OfficeData", "PayerData",    "Users",     "AuditLog"};
        const QStringList maker{"BuildOrCancelSlip", "CopySlip",        "PreprintSlip",  "RecapSlip", "SlipResponses",
                                "ImportSlipFile",    "EdifactMessages", "Communication", "Settings",  "DocumentGroups",
                                "OfficeData",        "PayerData",       "Backup",        "Restore",   "DeleteSlips",
                                "ImportData",        "ExportFlat",      "Compact",       "Users",     "AuditLog"};
        // The Administrator, an empty division and an unknown one all give an empty refused list.
        QTest::newRow("Administrator") << "Administrator" << QStringList();
        QTest::newRow("Checker") << "Checker" << checker;
        QTest::newRow("Maker") << "Maker" << maker;
        // Case and surrounding spaces in the division name are ignored.
        QTest::newRow("maker typed in lower case") << " maker " << maker;
        QTest::newRow("CHECKER") << "CHECKER" << checker;
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("unknown") << "Supervisor" << QStringList();
    }

    void permissionsOfADivision()
    {
        QFETCH(QString, division);
        QFETCH(QStringList, refused);
        const Permissions rights = Permissions::forDivision(division);
        QStringList names;
        for (Command c : rights.refused())
            names << Commands::name(c);
        names.sort();
        refused.sort();
        QCOMPARE(names, refused);
        // allows() must agree with refused() for every command, not just the listed ones.
        for (Command c : Commands::all())
            QCOMPARE(rights.allows(c), !refused.contains(Commands::name(c)));
    }

    // A default Permissions refuses every command, in the order Commands::all gives, since
    // QCOMPARE compares the lists in order.
    void nobodyLoggedInMayDoNothing() { QCOMPARE(Permissions().refused(), Commands::all()); }
};

QTEST_GUILESS_MAIN(TestLogin)
#include "tst_login.moc"
