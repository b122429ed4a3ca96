// Who runs pabeka-cli, and what the division lets them do: the window's rules, asked of the same
// Permissions, for every command, on the engine PABEKA_TEST_ENGINE names.
#include "db/Statement.h"
#include "login/Command.h"
#include "login/LoginService.h"
#include "login/PasswordHash.h"
#include "login/PasswordRule.h"
#include "login/Permissions.h"
#include "support/ChildProcess.h"
#include "support/TestLogin.h"
#include "support/TestSession.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// One way of starting pabeka-cli: who logs in, with which password, and the division that user was
// given, so the test can ask Permissions what to expect.
struct Login
{
    QString user; // "" runs without any login
    QString password;
    QString division;
};

// The order is relied on: first() is the Administrator that makes and revokes tokens, mid(1, 2)
// are the Checker and Maker that Branch adds, at(2) is the Maker, and the last, all empty, runs
// each command with no login.
const QList<Login>& logins()
{
    static const QList<Login> list{{TestLogin::user(), TestLogin::password(), QStringLiteral("Administrator")},
                                   {QStringLiteral("siti"), QStringLiteral("Sandi-Siti-1"), QStringLiteral("Checker")},
                                   {QStringLiteral("budi"), QStringLiteral("Sandi-Budi-1"), QStringLiteral("Maker")},
                                   {}};
    return list;
}

// A branch with a user of each division, a READY slip and the files the commands read.
struct Branch
{
    // The database of this branch; filled() points every child run at it through --data-dir.
    TestSession t;
    // Holds the CSV inputs, report PDFs, backups and token files; it goes away with the Branch, so
    // runs never share files.
    QTemporaryDir files;
    // Id of the slip made by addSlip; it replaces @car in the arguments, and ok() fails while it
    // is empty.
    QString car;
    // Id of the first Administrator, which theLoginIsWhoActs expects to find in created_by.
    QString adminId;

    Branch()
    {
        adminId = t.addAdministrator();
        // mid(1, 2) adds siti and budi only: the Administrator already exists and the empty login
        // needs no row.
        for (const Login& login : logins().mid(1, 2))
            TestLogin::addUser(t.db(), login.user, login.password, login.division);
        // The one the user commands change, so no login of the table changes under it.
        TestLogin::addUser(t.db(), QStringLiteral("tamu"), QStringLiteral("Sandi-Tamu-1"), QStringLiteral("Maker"));
        car = t.addSlip();
        // One office row with code 040300, the row theLoginIsWhoActs reads back after the kpbc
        // import.
        QFile kpbc(files.filePath(QStringLiteral("kpbc.csv")));
        if (kpbc.open(QIODevice::WriteOnly))
            kpbc.write("KOD_KPBC,NAM_KPBC,NOM_KPBC,KET_KPBC\n040300,PRIOK,EDI040300,KPPBC TANJUNG PRIOK\n");
        // One payer row, for the importir import command.
        QFile importir(files.filePath(QStringLiteral("importir.csv")));
        if (importir.open(QIODevice::WriteOnly))
            importir.write("NAM_IM,NPWP_IM\nPT CONTOH,012345678901000\n");
    }

    // True only when the session opened and a slip came back, so each test checks this before
    // running anything.
    bool ok() const { return t.ok() && !car.isEmpty(); }

    // replaceInStrings also replaces inside longer arguments, so "@files/kpbc.csv" becomes the
    // temporary path followed by /kpbc.csv. The list is taken by value, so the shared row table
    // keeps its placeholders for the next run.
    QStringList filled(QStringList args) const
    {
        args.replaceInStrings(QStringLiteral("@car"), car);
        args.replaceInStrings(QStringLiteral("@files"), files.path());
        args.replaceInStrings(QStringLiteral("@fixtures"), QStringLiteral(PABEKA_FIXTURES));
        // Appended last, so every command, allowed or not, works on this branch's data and never
        // on a default directory.
        return args << QStringLiteral("--data-dir") << t.dataDir();
    }

    ChildRun as(const Login& login, const QStringList& args, const QByteArray& input = {}) const
    {
        ChildProcess p;
        // Both are cleared first, so a login inherited from the test's own environment cannot turn
        // a no-login run into a logged-in one.
        p.unsetEnv(QStringLiteral("PABEKA_USER"));
        p.unsetEnv(QStringLiteral("PABEKA_PASSWORD"));
        // An empty user sets nothing, so only credentials in the arguments (--user, --token-file)
        // can log in.
        if (!login.user.isEmpty()) {
            p.setEnv(QStringLiteral("PABEKA_USER"), login.user);
            p.setEnv(QStringLiteral("PABEKA_PASSWORD"), login.password);
        }
        p.start(QStringLiteral("pabeka-cli"), filled(args), input);
        return p.finish();
    }

    // What a refused command must leave as it was: the rows of the tables commands change.
    QString fingerprint()
    {
        // Row counts of seven tables, the highest SSPCP TRA, every setting and every user's id,
        // password and division, joined with '|'. Two equal strings mean none of these changed.
        QStringList parts;
        for (const char* table : {"USER_LIST", "SERVICE_TOKEN", "SSPCP", "RESPON", "KODK", "IDI", "log_koneksi"})
            parts << t.db().lookup(QStringLiteral("select count(*) as value_1 from %1").arg(QLatin1String(table)));
        // Catches a change to the highest TRA even when no row was added or removed.
        parts << t.db().lookup(QStringLiteral("select max(TRA) as value_1 from SSPCP"));
        for (const char* sql : {"select setting_id, setting_value from SETTING order by setting_id",
                                "select User_id, Password, Division from USER_LIST order by User_id"}) {
            Statement st(t.db(), QString::fromLatin1(sql));
            while (st.next())
                for (int i = 0; i < st.columnCount(); ++i)
                    parts << st.text(i);
        }
        return parts.join(u'|');
    }

    // A token made by the Administrator, in a file of the given permissions.
    QString tokenFile(const QString& name, const QString& division, QFileDevice::Permissions permissions)
    {
        // create prints the new token on standard output; the output is saved to the file as it
        // stands.
        const ChildRun made = as(logins().first(), {"service-token", "create", name, "--division", division});
        const QString path = files.filePath(name + QStringLiteral(".token"));
        QFile f(path);
        // Any failure returns an empty path, which every caller checks with QVERIFY before using
        // the file.
        if (made.exitCode != 0 || !f.open(QIODevice::WriteOnly) || f.write(made.out.toLatin1()) <= 0)
            return {};
        f.close();
        // The bits are set after the file is written and closed, so the file ends with exactly the
        // given permissions; the refusal test passes group-readable and other-readable ones.
        f.setPermissions(permissions);
        return path;
    }
};

// Each command with arguments that get it past its own checks to the login, and the command
// of the window it stands for.
struct Row
{
    // Used as the data-row tag, so a failure names the command and its subcommand.
    const char* name;
    QStringList args;
    // Several commands share one window command: backup and branch-backup both need Backup, and
    // log, resend, communicate and process-responses all need Communication.
    Command needed;
    // Written to standard input, for the branch-backup passphrase and for --password-stdin.
    QByteArray input = {};
};

const QList<Row>& rows()
{
    // The first argument of each row must match a command in --help (everyCommandHasItsRow).
    // migrate-to-postgresql names a socket directory that isn't there, so an allowed run gets past
    // the login and then fails on its own, which still counts as allowed. The user commands act on
    // tamu, which is not one of the logins, so no login in the table changes under the runs that
    // follow.
    static const QList<Row> list{
        {"audit", {"audit", "list"}, Command::AuditLog},
        {"backup", {"backup", "--dir", "@files", "@car"}, Command::Backup},
        {"branch-backup", {"branch-backup", "@files"}, Command::Backup, "Frasa-Sandi-Cabang\n"},
        {"build", {"build", "@car"}, Command::EdifactMessages},
        {"cancel", {"cancel", "@car"}, Command::EdifactMessages},
        {"communicate", {"communicate"}, Command::Communication},
        {"compact", {"compact"}, Command::Compact},
        {"delete", {"delete", "@car"}, Command::DeleteSlips},
        {"demo-data", {"demo-data", "--slips", "2"}, Command::ImportData},
        {"export-flat", {"export-flat", "--dir", "@files", "@car"}, Command::ExportFlat},
        {"import-flat", {"import-flat", "@fixtures/maintenance/three_slips_60.FLT", "--all"}, Command::ImportData},
        {"importir", {"importir", "import", "@files/importir.csv"}, Command::PayerData},
        {"install-translator", {"install-translator", "--translator-dir", "@files/envox"}, Command::Settings},
        {"kpbc", {"kpbc", "import", "@files/kpbc.csv"}, Command::OfficeData},
        {"log", {"log", "list"}, Command::Communication},
        {"migrate-to-postgresql",
         {"migrate-to-postgresql", "--pg-conninfo", "host=/tidak/ada dbname=pabeka"},
         Command::Settings},
        {"process-responses", {"process-responses", "@fixtures/comm/responses.FLT"}, Command::Communication},
        {"report sspcp", {"report", "sspcp", "--pdf", "@files/a.pdf", "@car"}, Command::PrintSlip},
        {"report preprinted", {"report", "preprinted", "--pdf", "@files/b.pdf", "@car"}, Command::PreprintSlip},
        {"report rekap", {"report", "rekap", "--pdf", "@files/c.pdf", "@car"}, Command::RecapSlip},
        {"report respon", {"report", "respon", "--pdf", "@files/d.pdf", "@car"}, Command::SlipResponses},
        {"resend", {"resend", "@car"}, Command::Communication},
        {"restore", {"restore", "@fixtures/maintenance/regional_indonesia.DAT", "--all"}, Command::Restore},
        {"service-token create", {"service-token", "create", "jadwal", "--division", "Checker"}, Command::Users},
        {"service-token list", {"service-token", "list"}, Command::Users},
        {"service-token revoke", {"service-token", "revoke", "jadwal"}, Command::Users},
        {"setting get", {"setting", "get"}, Command::Settings},
        {"setting set", {"setting", "set", "No_sspcp", "77"}, Command::Settings},
        {"user list", {"user", "list"}, Command::Users},
        {"user add",
         {"user", "add", "baru", "--division", "Maker", "--password-stdin"},
         Command::Users,
         "Sandi-Baru-1\n"},
        {"user passwd, another", {"user", "passwd", "tamu", "--password-stdin"}, Command::Users, "Sandi-Lain-2\n"},
        {"user deactivate", {"user", "deactivate", "tamu"}, Command::Users},
    };
    return list;
}

// Owner read and write only, the mode the refusal text points to with chmod 600.
const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
} // namespace

class TestCliLogin : public QObject
{
    Q_OBJECT

private slots:
    // Lowers the cost of hashes made in this process, so adding users for every data row stays
    // quick.
    void initTestCase() { PasswordHash::setCost(PasswordHash::Cost::Minimum); }

    // Each command run by each division and without a login: allowed exactly when the window's
    // rules allow the command it stands for; a refusal says so, exits 3 and changes nothing.
    void everyCommandObeysTheDivisions_data()
    {
        QTest::addColumn<QStringList>("args");
        // The Command goes in as an int and is turned back with Command(needed) in the test.
        QTest::addColumn<int>("needed");
        QTest::addColumn<QByteArray>("input");
        for (const Row& row : rows())
            QTest::newRow(row.name) << row.args << int(row.needed) << row.input;
    }

    void everyCommandObeysTheDivisions()
    {
        QFETCH(QStringList, args);
        QFETCH(int, needed);
        QFETCH(QByteArray, input);
        // A fresh branch for each row; the four logins of that row share it, so an allowed run may
        // change what the next login sees.
        Branch b;
        QVERIFY2(b.ok(), qPrintable(b.t.error()));
        for (const Login& login : logins()) {
            // No login is never allowed; otherwise the window's own rules decide, through
            // Permissions::forDivision.
            const bool allowed =
                !login.user.isEmpty() && Permissions::forDivision(login.division).allows(Command(needed));
            // Taken right before each run, since an allowed run earlier in the loop may already
            // have changed the tables.
            const QString before = b.fingerprint();
            const ChildRun run = b.as(login, args, input);
            const QString who = login.user.isEmpty() ? QStringLiteral("tanpa login") : login.division;
            if (allowed) {
                // An allowed command may still fail for its own reasons and exit 1, as
                // migrate-to-postgresql does; only 3, the refusal, and -1 fail the check.
                QVERIFY2(run.exitCode != 3 && run.exitCode != -1, qPrintable(who + QLatin1String(": ") + run.err));
                continue;
            }
            QVERIFY2(run.exitCode == 3, qPrintable(who + QLatin1String(": ") + run.out + run.err));
            // The refusal message is trimmed because the error output only has to contain its
            // text, not its surrounding whitespace.
            QVERIFY2(run.err.contains(login.user.isEmpty() ? QStringLiteral("memerlukan login")
                                                           : Permissions::refusalMessage().trimmed()),
                     qPrintable(who + QLatin1String(": ") + run.err));
            // A refused command must leave every table that fingerprint covers exactly as before.
            QCOMPARE(b.fingerprint(), before);
        }
    }

    // The table above holds a row for every command the program lists, but init, which makes the
    // database and its first Administrator and so runs before anyone can log in (and branch-restore,
    // the same from a backup).
    void everyCommandHasItsRow()
    {
        ChildProcess p;
        p.start(QStringLiteral("pabeka-cli"), {QStringLiteral("--help")});
        const ChildRun help = p.finish();
        QSet<QString> listed;
        // Matches lines that start with two spaces, then a lower-case name with hyphens, then a
        // space; "  backup --dir ..." yields backup.
        static const QRegularExpression commandLine(QStringLiteral("^  ([a-z-]+) "));
        for (const QString& line : help.out.split(QLatin1Char('\n')))
            if (const QRegularExpressionMatch m = commandLine.match(line); m.hasMatch())
                listed << m.captured(1);
        // remove returns false when init is absent, so this also checks that init is still listed.
        QVERIFY(listed.remove(QStringLiteral("init")));
        // Nor branch-restore, which makes a new installation whose users come from the backup.
        QVERIFY(listed.remove(QStringLiteral("branch-restore")));
        QSet<QString> inTable;
        for (const Row& row : rows())
            inTable << row.args.first();
        // Equal sets mean no listed command lacks a row and no row names a command the program
        // doesn't list.
        QCOMPARE(listed, inTable);
    }

    // Anyone may change their own password, whatever the division; a new one must be long enough.
    void everyoneChangesTheirOwnPassword()
    {
        Branch b;
        QVERIFY2(b.ok(), qPrintable(b.t.error()));
        const Login maker = logins().at(2);
        // BUDI in upper case still names the Maker's own row. Exit 1, not 3, shows that the
        // password rule refused the change, not the division.
        ChildRun run = b.as(maker, {"user", "passwd", "BUDI", "--password-stdin"}, "pendek\n");
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(PasswordRule::tooShortMessage()), qPrintable(run.err));
        run = b.as(maker, {"user", "passwd", "budi", "--password-stdin"}, "Sandi-Budi-2\n");
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // PrintSlip is not in the Maker's refused list, so with a valid login this gets past the
        // permission check.
        const QStringList allowed{"report", "sspcp", "--pdf", "@files/a.pdf", "@car"};
        // The old password no longer logs in, and a failed login exits 3.
        QCOMPARE(b.as(maker, allowed).exitCode, 3);
        // The new password logs in and the command is not refused.
        QVERIFY(b.as({maker.user, QStringLiteral("Sandi-Budi-2"), maker.division}, allowed).exitCode != 3);
    }

    void aFailedLoginSaysSoAndRunsNothing_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << QStringLiteral("budi") << QStringLiteral("salah-sekali");
        QTest::newRow("unknown user") << QStringLiteral("siapa") << QStringLiteral("Sandi-Budi-1");
    }
    void aFailedLoginSaysSoAndRunsNothing()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        Branch b;
        QVERIFY2(b.ok(), qPrintable(b.t.error()));
        const QString before = b.fingerprint();
        // Run plain and with --quiet: the failure message must reach standard error in both cases.
        for (const QStringList& extra : {QStringList{}, QStringList{QStringLiteral("--quiet")}}) {
            // The division is left empty because only the user and password take part in the
            // login.
            const ChildRun run = b.as({user, password, {}}, QStringList{"setting", "set", "No_sspcp", "77"} + extra);
            QCOMPARE(run.exitCode, 3);
            QVERIFY2(run.err.contains(LoginService::failureMessage()), qPrintable(run.err));
        }
        QCOMPARE(b.fingerprint(), before);
    }

    // The password from one line of standard input, for a script that keeps it out of the
    // environment; the login names who made what the command stores.
    void theLoginIsWhoActs()
    {
        Branch b;
        QVERIFY2(b.ok(), qPrintable(b.t.error()));
        ChildProcess p;
        // PABEKA_USER names someone else, so the success below shows that --user wins over the
        // environment and the password comes from the line on standard input.
        p.unsetEnv(QStringLiteral("PABEKA_PASSWORD"));
        p.setEnv(QStringLiteral("PABEKA_USER"), QStringLiteral("nobody-else"));
        p.start(QStringLiteral("pabeka-cli"),
                b.filled({"kpbc", "import", "@files/kpbc.csv", "--user", TestLogin::user(), "--password-stdin"}),
                TestLogin::password().toUtf8() + "\n");
        const ChildRun run = p.finish();
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // created_by holds the Administrator's id, the account named by --user, not whoever the
        // environment named.
        QCOMPARE(b.t.db().lookup(QStringLiteral("select created_by as value_1 from KODK where KOD_KPBC = '040300'")),
                 b.adminId);
    }

    // A password set before new ones had to be long still logs in; the run says to change it.
    void aShortOldPasswordStillLogsInAndIsToldToChange()
    {
        Branch b;
        QVERIFY2(b.ok(), qPrintable(b.t.error()));
        // The same password that passwd refused as too short in everyoneChangesTheirOwnPassword,
        // stored here for a Checker.
        TestLogin::addUser(b.t.db(), QStringLiteral("lama"), QStringLiteral("pendek"), QStringLiteral("Checker"));
        const ChildRun run = b.as({QStringLiteral("lama"), QStringLiteral("pendek"), {}}, {"log", "list"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.err.contains(PasswordRule::changeRequestMessage()), qPrintable(run.err));
        // The advice names the exact command, with this user's name in it.
        QVERIFY(run.err.contains(QStringLiteral("pabeka-cli user passwd lama")));
    }

    // Unattended runs use a token: made once by an Administrator, kept only as a hash, acting with
    // its division's rights, refused when others may read its file or once it is revoked.
    void serviceTokensStandInForAPerson()
    {
        Branch b;
        QVERIFY2(b.ok(), qPrintable(b.t.error()));
        // The division is given in lower case; the listing below shows it stored as Checker.
        const QString file = b.tokenFile(QStringLiteral("komunikasi"), QStringLiteral("checker"), ownerOnly);
        QVERIFY(!file.isEmpty());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString token = QString::fromLatin1(f.readAll()).trimmed();
        // The file holds 64 lower-case hex digits and nothing more once trimmed.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(token).hasMatch(), qPrintable(token));
        // The token is found neither as a stored hash nor as a name, so the database never holds
        // it as given.
        QCOMPARE(b.t.db().lookup(QStringLiteral("select count(*) as value_1 from SERVICE_TOKEN where Token_hash = ? or "
                                                "Name = ?"),
                                 {token, token}),
                 QStringLiteral("0"));

        // No user or password in the environment, so the token file is the only credential.
        const Login nobody;
        // log list needs Communication, which a Checker may use; user list needs Users, which a
        // Checker may not.
        ChildRun run = b.as(nobody, {"log", "list", "--token-file", file});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        run = b.as(nobody, {"user", "list", "--token-file", file});
        QCOMPARE(run.exitCode, 3);
        QVERIFY(run.err.contains(Permissions::refusalMessage().trimmed()));
        // From the environment, as a systemd unit hands it over.
        ChildProcess unit;
        // PABEKA_USER is cleared so the token file named in PABEKA_TOKEN_FILE is the only way in.
        unit.unsetEnv(QStringLiteral("PABEKA_USER"));
        unit.setEnv(QStringLiteral("PABEKA_TOKEN_FILE"), file);
        unit.start(QStringLiteral("pabeka-cli"), b.filled({"process-responses", "@fixtures/comm/responses.FLT"}));
        const ChildRun stored = unit.finish();
        QVERIFY2(stored.exitCode == 0, qPrintable(stored.err));

        run = b.as(logins().first(), {"service-token", "list"});
        // Two spaces separate the name from the division in the listing.
        QVERIFY2(run.out.contains(QStringLiteral("komunikasi  Checker")), qPrintable(run.out));
        QVERIFY(run.out.contains(QStringLiteral("oleh ") + TestLogin::user()));
        QVERIFY(!run.out.contains(token));
        // A second token under an existing name is refused with exit 1.
        QCOMPARE(b.as(logins().first(), {"service-token", "create", "komunikasi", "--division", "Maker"}).exitCode, 1);

        QCOMPARE(b.as(logins().first(), {"service-token", "revoke", "komunikasi"}).exitCode, 0);
        // Once revoked, the same file fails the login with exit 3.
        run = b.as(nobody, {"log", "list", "--token-file", file});
        QCOMPARE(run.exitCode, 3);
        QVERIFY2(run.err.contains(QStringLiteral("tidak dikenal atau sudah dicabut")), qPrintable(run.err));
        // The revoked token stays in the listing, marked DICABUT.
        QVERIFY(b.as(logins().first(), {"service-token", "list"}).out.contains(QStringLiteral("DICABUT")));
    }

    void aTokenFileOthersCanReadIsRefused_data()
    {
        QTest::addColumn<int>("permissions");
        QTest::newRow("group") << int(ownerOnly | QFileDevice::ReadGroup);
        QTest::newRow("others") << int(ownerOnly | QFileDevice::ReadOther);
    }
    void aTokenFileOthersCanReadIsRefused()
    {
        QFETCH(int, permissions);
        Branch b;
        QVERIFY2(b.ok(), qPrintable(b.t.error()));
        // Even an Administrator's token is refused when the group or others may read its file.
        const QString file = b.tokenFile(QStringLiteral("terbuka"), QStringLiteral("Administrator"),
                                         QFileDevice::Permissions(permissions));
        QVERIFY(!file.isEmpty());
        // An empty login, so only the token can log in.
        const ChildRun run = b.as({}, {"log", "list", "--token-file", file});
        QCOMPARE(run.exitCode, 3);
        QVERIFY2(run.err.contains(QStringLiteral("dapat dibaca pengguna lain")), qPrintable(run.err));
        QVERIFY(run.err.contains(QStringLiteral("chmod 600")));
    }

    void oneWayOfLoggingInAtATime()
    {
        Branch b;
        QVERIFY2(b.ok(), qPrintable(b.t.error()));
        // Naming both --user and --token-file is a usage error with exit 2, not a failed login
        // (3).
        const ChildRun run = b.as(logins().first(), {"log", "list", "--user", "admin", "--token-file", "/dev/null"});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains(QStringLiteral("--user atau --token-file")));
    }
};

QTEST_GUILESS_MAIN(TestCliLogin)
#include "tst_cli_login.moc"
