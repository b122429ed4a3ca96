// skemaup: run once on an older database to add levy lines 21 to 23 to the slip tables and bring
// it to the layout of this version.
#include "SchemaUpgrade.h"
#include "core/Clock.h"
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/FileHelpers.h"
#include "core/ProgramArguments.h"
#include "db/Database.h"
#include "setup/DatabaseUpkeep.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTextStream>
#include <memory>

namespace {
// Title of every message box this program shows.
const QString kTitle = QStringLiteral("Update Tabel SSPCP");

// Counts as having a display only when DISPLAY or WAYLAND_DISPLAY is set and Qt is not forced
// offscreen. This decides between message boxes and plain text output.
bool hasDisplay()
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen"))
        return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// In GUI mode it shows a box and waits for OK; in both modes the text is then written to the
// console, information to stdout and everything else to stderr.
void report(bool gui, QMessageBox::Icon icon, const QString& text)
{
    if (gui) {
        QMessageBox box(icon, kTitle, text, QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        box.exec();
    }
    QTextStream(icon == QMessageBox::Information ? stdout : stderr) << text << Qt::endl;
}

// Only the options it knows: the update runs on the folder meant, or not at all.
ProgramArguments::Outcome checkArguments(const QStringList& arguments)
{
    ProgramArguments check;
    check.program = QStringLiteral("skemaup");
    check.options = {{QStringLiteral("data-dir"), QStringLiteral("DIR")},
                     {QStringLiteral("key-file"), QStringLiteral("FILE")},
                     {QStringLiteral("help")},
                     {QStringLiteral("version")}};
    check.usage = QStringLiteral("Pemakaian: skemaup [--data-dir DIR] [--key-file FILE] | --help | --version\n"
                                 "      Menambahkan pungutan 21 sampai 23 ke tabel SSPCP database lama dan "
                                 "membawanya ke susunan versi ini.");
    // No positional arguments are accepted; only the listed options are allowed.
    check.takesPositional = false;
    return check.check(arguments);
}
} // namespace

int main(int argc, char** argv)
{
    // Arguments are checked from the raw argv before any application object exists, so --help or a
    // bad option works without connecting to a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const ProgramArguments::Outcome checked = checkArguments(arguments); checked != ProgramArguments::Run)
        return checked;
    const bool gui = hasDisplay();
    std::unique_ptr<QCoreApplication> app;
    if (gui)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);

    // The data folder is resolved from the arguments together with the program's own folder.
    const QString dataDir = DataFolder::resolve(app->arguments(), QCoreApplication::applicationDirPath());
    DataFolder::adoptGroupSharing(dataDir);
    const QString path = DataFolder::databasePath(dataDir);
    // The file is checked before opening, so a wrong folder gets its own "not found" message.
    if (!FileHelpers::fileExists(path)) {
        report(gui, QMessageBox::Critical, QStringLiteral("Database tidak ditemukan: %1").arg(path));
        return 1;
    }
    Database db;
    QString why;
    // Set by DatabaseKey::open and passed on to the upkeep options.
    bool withOlderKey = false;
    const QString keyFile = DatabaseKey::named(app->arguments());
    if (!DatabaseKey::open(db, dataDir, keyFile, &why, &withOlderKey)) {
        report(gui, QMessageBox::Critical, QStringLiteral("Database tidak dapat dibuka: %1").arg(why));
        return 1;
    }
    // A database of a later version is refused before the first statement; one of an earlier
    // layout is copied into Backup/ before the additions.
    SystemClock clock;
    // The schema additions are handed over as a callback, so DatabaseUpkeep runs them at its own
    // point in the sequence; the count returned by apply is discarded.
    DatabaseUpkeep::Options upkeep{dataDir, keyFile, withOlderKey, [](Database& d) { SchemaUpgrade::apply(d); }};
    if (!DatabaseUpkeep::run(
            db, upkeep, clock, [gui](const QString& text) { report(gui, QMessageBox::Information, text); }, &why)) {
        // The database is closed before the error is reported, so it is not held open while a
        // message box waits.
        db.close();
        report(gui, QMessageBox::Critical, why);
        return 1;
    }
    db.close();
    report(gui, QMessageBox::Information, QStringLiteral("Update Sukses!"));
    return 0;
}
