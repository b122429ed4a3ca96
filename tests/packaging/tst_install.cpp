/*
 * Checks that the built programs work as an installation, both after a cmake install into a
 * temporary prefix and after cpack builds a Debian package that dpkg then unpacks. Both layouts go
 * through checkInstalledPrograms, and the package also goes through checkScheduledRuns. Every
 * child process is started by run(), which removes DISPLAY and PABEKA_DATA_DIR from the
 * environment so results depend on the installed layout and not on the tester's session. The
 * external checkers desktop-file-validate, lintian and systemd-analyze are used only when found on
 * PATH, and their checks are skipped otherwise.
 */
#include "core/ProgramFolders.h"
#include "core/ProgramVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Outcome of one child process: its exit code and its stdout and stderr together.
struct Run
{
    // Stays -1 when the process did not exit normally, so a crash never passes a comparison with 0
    // or 1.
    int exitCode = -1;
    QString out;
};

// Writes input to stdin and then closes it, so a program that reads a line gets its text and then
// end of file instead of waiting.
Run run(const QString& program, const QStringList& args, const QByteArray& input = {}, const QString& workingDir = {})
{
    QProcess p;
    p.setWorkingDirectory(workingDir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without DISPLAY the children have no X display, as under cron or on a server.
    env.remove(QStringLiteral("DISPLAY"));
    // A data folder set in the tester's environment must not redirect the programs away from their
    // default folder, which checkInstalledPrograms relies on.
    env.remove(QStringLiteral("PABEKA_DATA_DIR"));
    p.setProcessEnvironment(env);
    // Error messages land in out, so checks on messages see them.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForStarted();
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(300000);
    // Output is decoded as UTF-8 after the process ends.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// What the programs need of each other once installed under `prefix`: the command line starts,
// and it finds the stand-in translator and its scripts in the installed layout.
void checkInstalledPrograms(const QString& prefix)
{
    const QString bin = prefix + QStringLiteral("/bin");
    for (const char* program : {"pabeka", "pabeka-cli", "skemaup"})
        QVERIFY2(QFileInfo(bin + QLatin1Char('/') + QLatin1String(program)).isExecutable(), program);
    // Under a real prefix the data folder is the system one whatever the prefix is, unlike the
    // build tree.
    QVERIFY(ProgramFolders::installed(bin));
    QCOMPARE(ProgramFolders::defaultDataDir(bin), QStringLiteral("/var/lib/pabeka"));

    const Run help = run(bin + QStringLiteral("/pabeka-cli"), {QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.startsWith(QLatin1String("Pemakaian: pabeka-cli")));
    QVERIFY(help.out.contains(QLatin1String("user add")));

    for (const char* program : {"pabeka", "pabeka-cli", "skemaup"}) {
        const Run version = run(bin + QLatin1Char('/') + QLatin1String(program), {QStringLiteral("--version")});
        QCOMPARE(version.exitCode, 0);
        // For example, skemaup must print "skemaup" followed by a space and
        // ProgramVersion::text().
        QCOMPARE(version.out.trimmed(), QLatin1String(program) + QLatin1Char(' ') + ProgramVersion::text());
    }

    // Serves as a foreign working folder and also holds the data and translator folders for init.
    QTemporaryDir work;
    // Started from any folder (cron starts in the home folder) without --data-dir, the installed
    // command line works on the installation's data folder, not on the current one.
    const Run elsewhere =
        run(bin + QStringLiteral("/pabeka-cli"), {QStringLiteral("log"), QStringLiteral("list")}, {}, work.path());
    // The exit code is not checked here. Only the folder the output names matters.
    QVERIFY2(elsewhere.out.contains(QLatin1String("/var/lib/pabeka/")), qPrintable(elsewhere.out));
    QVERIFY2(!elsewhere.out.contains(work.path()), qPrintable(elsewhere.out));

    const QString data = work.filePath(QStringLiteral("data"));
    const QString translator = work.filePath(QStringLiteral("translator"));
    // The fed line is the only stdin the program gets.
    const Run init = run(
        bin + QStringLiteral("/pabeka-cli"),
        {QStringLiteral("init"), QStringLiteral("--data-dir"), data, QStringLiteral("--translator-dir"), translator},
        "Kunci-Admin\n");
    QVERIFY2(init.exitCode == 0, qPrintable(init.out));
    QVERIFY(QFileInfo(translator + QStringLiteral("/ENVOX.EXE")).isExecutable());
    QVERIFY(QFileInfo(translator + QStringLiteral("/esp")).isExecutable());
    QVERIFY(QFileInfo::exists(data + QStringLiteral("/PKGWQ.ESP")));
    // The database key lies in the installation's configuration folder, readable by the program's group.
    const QDir keys(prefix + QStringLiteral("/etc/pabeka/keys"));
    const QStringList keyFiles = keys.entryList({QStringLiteral("data-*.key")}, QDir::Files);
    // Exactly one key file is expected after a single init.
    QCOMPARE(keyFiles.size(), 1);
    // The mask keeps group read, group write and other read, and only group read may remain, so
    // the group can read the key but not change it and others cannot read it.
    QCOMPARE(QFile::permissions(keys.filePath(keyFiles.first())) &
                 (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther),
             QFileDevice::ReadGroup);

    // The command line runs where no desktop is installed: it loads no widget library.
    const Run libraries = run(QStringLiteral("ldd"), {bin + QStringLiteral("/pabeka-cli")});
    // libQt6Core must appear, which proves the listing is real and not empty before the absence
    // checks mean anything.
    QCOMPARE(libraries.exitCode, 0);
    QVERIFY2(libraries.out.contains(QLatin1String("libQt6Core")), qPrintable(libraries.out));
    QVERIFY2(!libraries.out.contains(QLatin1String("libQt6Widgets")), qPrintable(libraries.out));
    QVERIFY2(!libraries.out.contains(QLatin1String("libQt6PrintSupport")), qPrintable(libraries.out));
}
// The scheduled runs the package ships are units systemd accepts, pointed at the programs this
// package installs (here: where it was unpacked).
void checkScheduledRuns(const QString& prefix, const QString& checked)
{
    const QString units = prefix + QStringLiteral("/lib/systemd/system");
    // Sorted by name so the list compares in a fixed order with the four expected units.
    const QStringList files = QDir(units).entryList({QStringLiteral("pabeka-*")}, QDir::Files, QDir::Name);
    QCOMPARE(files,
             (QStringList{QStringLiteral("pabeka-branch-backup.service"), QStringLiteral("pabeka-branch-backup.timer"),
                          QStringLiteral("pabeka-communicate.service"), QStringLiteral("pabeka-communicate.timer")}));
    // A timer has nobody to type a password: each run logs in with a service token.
    for (const char* name : {"pabeka-communicate.service", "pabeka-branch-backup.service"}) {
        QFile service(units + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(service.open(QIODevice::ReadOnly));
        // The leading newline makes the Environment line begin a line of its own.
        QVERIFY2(service.readAll().contains("\nEnvironment=PABEKA_TOKEN_FILE=/etc/pabeka/"), name);
    }
    const QString analyze = QStandardPaths::findExecutable(QStringLiteral("systemd-analyze"));
    // Without systemd-analyze only the file and token checks run.
    if (analyze.isEmpty())
        return;
    // The units name /usr/bin, which in an unpacked tree is not this package's program. Copies in
    // `checked` get /usr/bin/ rewritten to prefix/bin/ so verify finds the executables.
    QVERIFY(QDir().mkpath(checked));
    QStringList paths;
    for (const QString& name : files) {
        QFile in(units + QLatin1Char('/') + name);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QFile out(checked + QLatin1Char('/') + name);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(in.readAll().replace("/usr/bin/", (prefix + QStringLiteral("/bin/")).toUtf8()));
        paths << out.fileName();
    }
    const Run verify = run(analyze, QStringList{QStringLiteral("verify"), QStringLiteral("--man=no")} + paths);
    // Any warning printed by verify fails the check, even with exit code 0.
    QVERIFY2(verify.exitCode == 0 && verify.out.trimmed().isEmpty(), qPrintable(verify.out));
}
} // namespace

// Each slot is independent. Both install tests use their own QTemporaryDir, removed when the slot
// ends.
class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void theBuildTreeIsNoInstallation()
    {
        // In the build tree, the translator folder and the default data folder are both the bin
        // folder itself.
        QVERIFY(!ProgramFolders::installed(QStringLiteral(PABEKA_BIN_DIR)));
        QCOMPARE(ProgramFolders::standInTranslator(QStringLiteral(PABEKA_BIN_DIR)), QStringLiteral(PABEKA_BIN_DIR));
        QCOMPARE(ProgramFolders::defaultDataDir(QStringLiteral(PABEKA_BIN_DIR)), QStringLiteral(PABEKA_BIN_DIR));
    }

    void cmakeInstallLaysOutAWorkingPrefix()
    {
        QTemporaryDir root;
        // Installs the configured build tree into the temporary folder without touching the
        // system.
        const Run install =
            run(QStringLiteral(PABEKA_CMAKE), {QStringLiteral("--install"), QStringLiteral(PABEKA_BUILD_DIR),
                                               QStringLiteral("--prefix"), root.path()});
        QVERIFY2(install.exitCode == 0, qPrintable(install.out));
        checkInstalledPrograms(root.path());
        for (const char* file : {"share/applications/pabeka.desktop", "share/icons/hicolor/scalable/apps/pabeka.svg",
                                 "share/pabeka/translator-scripts/PKCCOM.ESP", "share/doc/pabeka/README.md"})
            QVERIFY2(QFileInfo::exists(root.filePath(QLatin1String(file))), file);
        // The desktop file must validate without even a warning, since any output fails.
        if (const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
            !validate.isEmpty()) {
            const Run checked = run(validate, {root.filePath(QStringLiteral("share/applications/pabeka.desktop"))});
            QVERIFY2(checked.exitCode == 0 && checked.out.isEmpty(), qPrintable(checked.out));
        }
    }

    void theDebianPackageHoldsAndStartsTheProgram()
    {
        QTemporaryDir work;
        // -B puts the generated package into the temporary folder.
        const Run pack =
            run(QStringLiteral(PABEKA_CPACK),
                {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                 QStringLiteral(PABEKA_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), work.path()});
        QVERIFY2(pack.exitCode == 0, qPrintable(pack.out));
        const QStringList debs = QDir(work.path()).entryList({QStringLiteral("*.deb")});
        // Exactly one package is expected, so a stray second .deb also fails.
        QCOMPARE(debs.size(), 1);
        const QString deb = work.filePath(debs.first());

        const Run contents = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb});
        QCOMPARE(contents.exitCode, 0);
        for (const char* file :
             {"./usr/bin/pabeka", "./usr/bin/pabeka-cli", "./usr/bin/skemaup",
              "./usr/share/applications/pabeka.desktop", "./usr/share/icons/hicolor/scalable/apps/pabeka.svg"})
            QVERIFY2(contents.out.contains(QLatin1String(file) + QLatin1Char('\n')), file);
        const Run depends = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Depends")});
        // Reads only the Depends control field.
        QVERIFY2(depends.out.contains(QLatin1String("libqt6widgets6")) &&
                     depends.out.contains(QLatin1String("libsqlcipher")) &&
                     depends.out.contains(QLatin1String("qt6-qpa-plugins")),
                 qPrintable(depends.out));

        for (const char* file : {"./usr/share/doc/pabeka/copyright", "./usr/share/doc/pabeka/changelog.gz",
                                 "./usr/share/man/man1/pabeka.1.gz", "./usr/share/man/man1/pabeka-cli.1.gz",
                                 "./usr/share/man/man1/skemaup.1.gz"})
            QVERIFY2(contents.out.contains(QLatin1String(file) + QLatin1Char('\n')), file);
        // The shared data folder, its group and the key's folder are made when the package is installed.
        const Run postinst = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-I"), deb, QStringLiteral("postinst")});
        QCOMPARE(postinst.exitCode, 0);
        for (const char* step : {"addgroup --system pabeka", "install -d -m 2770 -o root -g pabeka", "/var/lib/pabeka",
                                 "/etc/pabeka/keys"})
            QVERIFY2(postinst.out.contains(QLatin1String(step)), step);
        // Lintian warnings are allowed, and errors are lines starting "E: " at the top or after a
        // newline.
        if (const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian")); !lintian.isEmpty()) {
            const Run checked = run(lintian, {deb});
            QVERIFY2(checked.exitCode == 0 && !checked.out.contains(QLatin1String("\nE: ")) &&
                         !checked.out.startsWith(QLatin1String("E: ")),
                     qPrintable(checked.out));
        }

        const QString root = work.filePath(QStringLiteral("root"));
        // dpkg -x unpacks files without running maintainer scripts, so postinst was checked only
        // as text above.
        QCOMPARE(run(QStringLiteral("dpkg"), {QStringLiteral("-x"), deb, root}).exitCode, 0);
        // Package paths start at /usr, so the prefix is root/usr.
        checkInstalledPrograms(root + QStringLiteral("/usr"));
        checkScheduledRuns(root + QStringLiteral("/usr"), work.filePath(QStringLiteral("units")));
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
