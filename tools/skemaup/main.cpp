// skemaup: run once on an older database to add levy lines 21 to 23 to the slip tables.
#include "SchemaUpgrade.h"
#include "core/DataFolder.h"
#include "core/FileHelpers.h"
#include "db/Database.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLoggingCategory>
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
} // namespace

int main(int argc, char** argv)
{
    const bool gui = hasDisplay();
    std::unique_ptr<QCoreApplication> app;
    if (gui)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    // The statements that find their column already there are expected to fail; keep them quiet.
    QLoggingCategory::setFilterRules(QStringLiteral("pabeka.core.warning=false"));

    const QString dataDir = DataFolder::resolve(app->arguments(), QCoreApplication::applicationDirPath());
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
    db.close();
    report(gui, QMessageBox::Information, QStringLiteral("Update Sukses!"));
    return 0;
}
