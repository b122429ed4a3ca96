// skemaup: run once on an older database to add levy lines 21 to 23 to the slip tables and bring
// it to the layout of this version.
#include "SchemaUpgrade.h"
#include "core/DataFolder.h"
#include "core/FileHelpers.h"
#include "core/ProgramArguments.h"
#include "db/Database.h"
#include "setup/SchemaVersion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTextStream>
#include <memory>

namespace {
const QString kTitle = QStringLiteral("Update Tabel SSPCP");

bool hasDisplay()
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen"))
        return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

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
    check.options = {
        {QStringLiteral("data-dir"), QStringLiteral("DIR")}, {QStringLiteral("help")}, {QStringLiteral("version")}};
    check.usage = QStringLiteral("Pemakaian: skemaup [--data-dir DIR] | --help | --version\n"
                                 "      Menambahkan pungutan 21 sampai 23 ke tabel SSPCP database lama dan "
                                 "membawanya ke susunan versi ini.");
    check.takesPositional = false;
    return check.check(arguments);
}
} // namespace

int main(int argc, char** argv)
{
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

    const QString dataDir = DataFolder::resolve(app->arguments(), QCoreApplication::applicationDirPath());
    DataFolder::adoptGroupSharing(dataDir);
    const QString path = DataFolder::databasePath(dataDir);
    if (!FileHelpers::fileExists(path)) {
        report(gui, QMessageBox::Critical, QStringLiteral("Database tidak ditemukan: %1").arg(path));
        return 1;
    }
    Database db;
    if (!db.open(path, DataFolder::databasePassword(dataDir))) {
        report(gui, QMessageBox::Critical, QStringLiteral("Database tidak dapat dibuka: %1").arg(db.lastError()));
        return 1;
    }
    SchemaUpgrade::apply(db);
    QString why;
    if (!SchemaVersion::upgrade(db, &why)) {
        db.close();
        report(gui, QMessageBox::Critical, why);
        return 1;
    }
    db.close();
    report(gui, QMessageBox::Information, QStringLiteral("Update Sukses!"));
    return 0;
}
