// skemaup: run once on an older database to add levy lines 21 to 23 to the slip tables and bring
// it to the layout of this version.
#include "SchemaUpgrade.h"
#include "core/Clock.h"
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/FileHelpers.h"
#include "db/Database.h"
#include "setup/DatabaseUpkeep.h"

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
    QString why;
    bool withOlderKey = false;
    const QString keyFile = DatabaseKey::named(app->arguments());
    if (!DatabaseKey::open(db, dataDir, keyFile, &why, &withOlderKey)) {
        report(gui, QMessageBox::Critical, QStringLiteral("Database tidak dapat dibuka: %1").arg(why));
        return 1;
    }
    // A database of a later version is refused before the first statement; one of an earlier
    // layout is copied into Backup/ before the additions.
    SystemClock clock;
    DatabaseUpkeep::Options upkeep{dataDir, keyFile, withOlderKey, [](Database& d) { SchemaUpgrade::apply(d); }};
    if (!DatabaseUpkeep::run(
            db, upkeep, clock, [gui](const QString& text) { report(gui, QMessageBox::Information, text); }, &why)) {
        db.close();
        report(gui, QMessageBox::Critical, why);
        return 1;
    }
    db.close();
    report(gui, QMessageBox::Information, QStringLiteral("Update Sukses!"));
    return 0;
}
