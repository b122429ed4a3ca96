/*
 * Checks pabeka-cli's user and setting commands as a script would run them. Each test builds a
 * fresh Branch, whose construction runs init with the test password on standard input. The test
 * then runs commands through Branch::cli and reads the database back through lookup. Refusal rows
 * prove that the user count stays at 1 and the Administrator's hash is unchanged. The setting
 * steps run in order because later steps rely on values stored by earlier ones.
 */
#include "ToolRunner.h"
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "db/Database.h"
#include "login/PasswordHash.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A data folder made by `pabeka-cli init`, with the Administrator "admin".
struct Branch
{
    // Members are initialised in declaration order: tmp, then dir inside it, then ready, which
    // runs init on dir.
    QTemporaryDir tmp;
    QString dir = tmp.filePath(QStringLiteral("data"));
    // Records whether init succeeded; every test checks it before using the folder.
    bool ready = runTool(QStringLiteral("pabeka-cli"), {QStringLiteral("init"), QStringLiteral("--data-dir"), dir},
                         TestLogin::password().toUtf8() + "\n")
                     .exitCode == 0;

    ToolRun cli(QStringList args, const QByteArray& input = {})
    {
        // args is taken by value, so appending --data-dir leaves the caller's list unchanged.
        return runTool(QStringLiteral("pabeka-cli"), args << QStringLiteral("--data-dir") << dir, input);
    }

    QString lookup(const QString& sql, const QVariantList& params = {})
    {
        Database db;
        // Returns a marker text instead of an empty value, so a comparison fails visibly when the
        // database cannot be opened.
        if (!DatabaseKey::open(db, dir))
            return QStringLiteral("(database tidak terbuka)");
        return db.lookup(sql, params);
    }

    QString password(const QString& user)
    {
        // Only active rows match, so an inactive or missing user gives an empty string.
        return lookup(QStringLiteral("select Password as value_1 from USER_LIST where UserName=? and is_active=-1"),
                      {user});
    }

    // Counts all rows, active or not.
    int users() { return lookup(QStringLiteral("select count(*) as value_1 from USER_LIST")).toInt(); }
};
} // namespace

class TestCliAdmin : public QObject
{
    Q_OBJECT

private slots:
    void usersAreManagedFromScripts()
    {
        Branch b;
        QVERIFY(b.ready);
        // The division is given in lower case; the output must show it as "Checker".
        ToolRun run =
            b.cli({"user", "add", "siti", "--division", "checker", "--full-name", "Siti Aminah", "--password-stdin"},
                  "Sandi Siti 1\n");
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral("User siti (Checker) tersimpan")), qPrintable(run.out));
        QVERIFY(PasswordHash::verify(b.password(QStringLiteral("siti")), QStringLiteral("Sandi Siti 1")));

        run = b.cli({"user", "list"});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A header line, the admin row and the siti row.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith(QLatin1String("ID User")));
        QVERIFY(lines[2].contains(QLatin1String("siti")) && lines[2].contains(QLatin1String("Siti Aminah")) &&
                lines[2].contains(QLatin1String("Checker")));
        // No stored password hash may appear in the listing.
        QVERIFY(!run.out.contains(QLatin1String("argon")));

        // "SITI" must find the user "siti", so user names match regardless of case.
        run = b.cli({"user", "passwd", "SITI", "--password-stdin"}, "Baru Lagi 2\n");
        QCOMPARE(run.exitCode, 0);
        QVERIFY(PasswordHash::verify(b.password(QStringLiteral("siti")), QStringLiteral("Baru Lagi 2")));

        run = b.cli({"user", "deactivate", "siti"});
        QCOMPARE(run.exitCode, 0);
        // Deactivation keeps the row (two users in total) but makes it inactive, so the password
        // lookup is empty and the user is no longer listed.
        QVERIFY(b.password(QStringLiteral("siti")).isEmpty());
        QCOMPARE(b.users(), 2);
        QVERIFY(!b.cli({"user", "list"}).out.contains(QLatin1String("siti")));
    }

    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Each row gives arguments, standard input, the expected exit code and text that standard
        // error must contain.
        QTest::newRow("no terminal, no --password-stdin")
            << QStringList{"user", "add", "budi", "--division", "Maker"} << QByteArray("rahasia\n") << 1
            << "Password hanya ditanyakan di terminal; dari skrip pakai --password-stdin.";
        QTest::newRow("password on the command line")
            << QStringList{"user", "add", "budi", "--division", "Maker", "--password", "rahasia"} << QByteArray() << 2
            << "Password tidak diterima dari baris perintah";
        QTest::newRow("empty password") << QStringList{"user", "add", "budi", "--division", "Maker", "--password-stdin"}
                                        << QByteArray("\n") << 1 << "Harap Mengisi Kolom Password Terlebih Dahulu";
        QTest::newRow("unknown division")
            << QStringList{"user", "add", "budi", "--division", "Kasir", "--password-stdin"} << QByteArray("x\n") << 1
            << "Divisi Harus Administrator, Checker Atau Maker";
        QTest::newRow("no division") << QStringList{"user", "add", "budi", "--password-stdin"} << QByteArray("x\n") << 2
                                     << "--division harus diisi";
        // "Admin" collides with the existing "admin", so names are compared without case.
        QTest::newRow("name in use") << QStringList{"user", "add", "Admin", "--division", "Maker", "--password-stdin"}
                                     << QByteArray("x\n") << 1 << "Username Admin Sudah Digunakan";
        QTest::newRow("deactivate the Administrator")
            << QStringList{"user", "deactivate", "admin"} << QByteArray() << 1 << "User admin Tidak Dapat Dihapus";
        QTest::newRow("unknown user") << QStringList{"user", "passwd", "siapa", "--password-stdin"} << QByteArray("x\n")
                                      << 1 << "User siapa tidak ditemukan";
    }

    void refusalsChangeNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        Branch b;
        QVERIFY(b.ready);
        // Captures the Administrator hash so any change to it is caught.
        const QString adminHash = b.password(QStringLiteral("admin"));
        const ToolRun run = b.cli(args, input);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // Still only the admin row, so no user was added.
        QCOMPARE(b.users(), 1);
        QCOMPARE(b.password(QStringLiteral("admin")), adminHash);
    }

    void settingsFromScriptsGetTheWindowsChecks()
    {
        Branch b;
        QVERIFY(b.ready);
        QTemporaryDir translator;
        // An empty ENVOX.EXE is enough for the ENVOX folder check to pass.
        QFile(translator.filePath(QStringLiteral("ENVOX.EXE"))).open(QIODevice::WriteOnly);

        // Steps run in order: the first folder lacks ENVOX.EXE; the key name matches in any case
        // and gains a trailing "/"; 45 is stored as 000045; kode_bank is fixed after its first
        // set; a usage error exits with 2.
        const struct
        {
            QStringList args;
            int exitCode;
            QString out;
        } steps[] = {
            {{"set", "Direktori ENVOX", b.tmp.path()}, 1, "EDI Enabler Tidak Ditemukan !"},
            {{"set", "direktori envox", translator.path()}, 0, "Direktori ENVOX=" + translator.path() + "/"},
            {{"set", "No_sspcp", "45"}, 0, "No_sspcp=000045"},
            {{"set", "kode_bank", "008"}, 0, "kode_bank=008"},
            {{"set", "kode_bank", "009"}, 1, "Kode Bank Sudah Diisi Dan Tidak Dapat Diubah"},
            {{"set", "lokasi_bank", "01/1"}, 1, "Kode Cabang Tidak Boleh Memuat / Atau \\"},
            {{"set", "warna", "biru"}, 1, "Setting tidak dikenal: warna"},
            {{"get", "kode_bank"}, 0, "008"},
            {{"get", "No_sspcp"}, 0, "000045"},
            {{"set", "kode_bank"}, 2, "get [KUNCI] atau set KUNCI NILAI"},
        };
        for (const auto& step : steps) {
            const ToolRun run = b.cli(QStringList{QStringLiteral("setting")} + step.args);
            QVERIFY2(run.exitCode == step.exitCode, qPrintable(step.args.join(u' ') + QLatin1String(": ") + run.err));
            // A successful step's text is looked for on standard output and a refused step's on
            // standard error.
            QVERIFY2((run.exitCode == 0 ? run.out : run.err).contains(step.out),
                     qPrintable(step.args.join(u' ') + QLatin1String(": ") + run.out + run.err));
        }
        const ToolRun all = b.cli({"setting", "get"});
        QVERIFY(all.out.contains(QLatin1String("kode_bank=008\n")));
        // A setting never set is listed with an empty value.
        QVERIFY(all.out.contains(QLatin1String("Nama Network=\n")));
    }
};

QTEST_GUILESS_MAIN(TestCliAdmin)
#include "tst_cli_admin.moc"
