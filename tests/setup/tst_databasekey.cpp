/*
 * Checks how a data folder's database key is made, stored and moved, using real installations and
 * program starts. Installation creates a folder as the init command does, and removes its key file
 * afterwards, because that file lies outside the temporary folder. StartedProgram runs startup on
 * a folder, optionally naming a key file, and records the prompter's messages. The tests cover a
 * fresh key per installation, a copied folder that will not open without its key file, and an
 * older folder whose key moves out of the settings file even after a move that stopped part way.
 */
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/IniFile.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/SchemaInstaller.h"
#include "setup/NewInstallation.h"
#include "setup/Startup.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompter.h"
#include "support/StartedProgram.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The key an older folder keeps in its settings file and opens its database with.
const QString kOlderKey = QStringLiteral("Kunci-Lama-7");
// Sixty-four lowercase hex digits, the same shape as a drawn key but a fixed value, so a key file
// written before a move stopped can be recognised.
const QString kMovedKey = QString(64, QLatin1Char('a'));

bool isRandomKey(const QString& key)
{
    // Accepts exactly 64 lowercase hex characters. Upper case or any other length fails.
    return QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(key).hasMatch();
}

QString keyOf(const QString& dataDir)
{
    return DatabaseKey::read(DatabaseKey::filePath(dataDir));
}

bool opensWith(const QString& file, const QString& key)
{
    Database db;
    // Returns whether a fresh connection opens the file with this key. The connection closes when
    // db goes out of scope.
    return db.open(file, key);
}

// A data folder as `pabeka-cli init` makes it; its key file goes when the test ends.
struct Installation
{
    QTemporaryDir tmp;
    QString dir = tmp.filePath(QStringLiteral("data"));

    Installation()
    {
        NewInstallation::Options options;
        options.adminPassword = QStringLiteral("Kunci-Admin");
        QString error;
        QVERIFY2(NewInstallation::create(dir, options, &error), qPrintable(error));
    }
    // QTemporaryDir does not remove the key file, because it lies outside the temporary folder.
    ~Installation() { QFile::remove(DatabaseKey::filePath(dir)); }
};
} // namespace

class TestDatabaseKey : public QObject
{
    Q_OBJECT

private slots:
    // Every installation has a key of its own, drawn at random, kept outside the data folder and
    // nowhere in pabeka.ini.
    void aNewInstallationsKeyIsRandomAndKeptOutsideItsFolder()
    {
        Installation one;
        Installation two;
        const QString key = keyOf(one.dir);
        QVERIFY2(isRandomKey(key), qPrintable(key));
        QVERIFY(key != keyOf(two.dir));
        QVERIFY(DatabaseKey::filePath(one.dir) != DatabaseKey::filePath(two.dir));
        QVERIFY(!DatabaseKey::filePath(one.dir).startsWith(one.tmp.path()));
        // None of the group read, group write or other read bits may be set on the key file.
        QCOMPARE(QFile::permissions(DatabaseKey::filePath(one.dir)) &
                     (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());

        QFile ini(DataFolder::configPath(one.dir));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().contains(key.toLatin1()));
        QVERIFY(!DatabaseKey::iniHoldsKey(one.dir));
        const QString file = DataFolder::databasePath(one.dir);
        QVERIFY(opensWith(file, key));
        QVERIFY(!opensWith(file, DatabaseKey::olderSharedKey()));
    }

    // A copy of the data folder carries no key: it opens only where its key file is named.
    void aCopiedFolderWithoutItsKeyFileDoesNotOpen()
    {
        Installation original;
        QTemporaryDir elsewhere;
        // Copies only the files of the data folder, and the key file is not among them.
        for (const QString& name : QDir(original.dir).entryList(QDir::Files))
            QVERIFY(QFile::copy(original.dir + QLatin1Char('/') + name, elsewhere.filePath(name)));

        StartedProgram copy(elsewhere.path());
        QVERIFY(!copy.ok);
        QCOMPARE(copy.prompter.messages().size(), 1);
        const QString refusal = copy.prompter.last().text;
        QVERIFY2(refusal.startsWith(QLatin1String("Database tidak dapat dibuka:")), qPrintable(refusal));
        QVERIFY2(refusal.contains(QDir::toNativeSeparators(DatabaseKey::filePath(elsewhere.path()))),
                 qPrintable(refusal));
        // The refusal names the expected key file path but never shows the key itself. Startup
        // creates no key file at the copy.
        QVERIFY(!refusal.contains(keyOf(original.dir)));
        QVERIFY(!QFile::exists(DatabaseKey::filePath(elsewhere.path())));

        // Naming the original's key file is enough for the copy to start.
        StartedProgram named(elsewhere.path(), DatabaseKey::filePath(original.dir));
        QVERIFY2(named.ok, qPrintable(named.prompter.texts().join(u'|')));
    }

    // An older folder keeps its key in pabeka.ini; its first start moves the key out, and a start
    // after a move that stopped part way finishes it, whichever key the file has by then.
    void anOlderFoldersKeyMovesOutOfPabekaIni_data()
    {
        QTest::addColumn<bool>("keyFileWritten");
        QTest::addColumn<bool>("rekeyed");
        QTest::newRow("first start") << false << false;
        QTest::newRow("stopped after the key file") << true << false;
        QTest::newRow("stopped after the new key") << true << true;
    }

    void anOlderFoldersKeyMovesOutOfPabekaIni()
    {
        QFETCH(bool, keyFileWritten);
        QFETCH(bool, rekeyed);
        QTemporaryDir dir;
        const QString file = DataFolder::databasePath(dir.path());
        {
            Database older;
            QVERIFY(older.open(file, kOlderKey, Database::OpenMode::CreateIfMissing));
            QVERIFY(SchemaInstaller::install(older));
            QVERIFY(older.exec(QStringLiteral("UPDATE tbltab SET KET='Y' WHERE kdrec='002' AND kdtab='00'")));
            // A marker row that shows the data survives the key move.
            QVERIFY(older.exec(QStringLiteral("INSERT INTO SETTING (setting_id, setting_value) VALUES "
                                              "('penanda_uji', 'BANK LAMA')")));
        }
        QVERIFY(IniFile::writeValue(DataFolder::configPath(dir.path()), QStringLiteral("database"),
                                    QStringLiteral("password"), kOlderKey));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Backup"))));
        // A copy made before the move, which must still open with the old key afterwards.
        const QString olderCopy = dir.filePath(QStringLiteral("Backup/pabeka-01012026080000.db"));
        QVERIFY(QFile::copy(file, olderCopy));
        // Simulates a move that stopped after writing the key file, and with rekeyed also after
        // re-encrypting the database with that key.
        if (keyFileWritten) {
            QString error;
            QVERIFY2(DatabaseKey::write(DatabaseKey::filePath(dir.path()), kMovedKey, &error), qPrintable(error));
        }
        if (rekeyed) {
            Database db;
            QVERIFY(db.open(file, kOlderKey));
            QVERIFY(db.execScript(QStringLiteral("PRAGMA rekey = '%1';").arg(kMovedKey)));
        }

        {
            StartedProgram first(dir.path());
            QVERIFY2(first.ok, qPrintable(first.prompter.texts().join(u'|')));
            QVERIFY2(first.prompter.messages().isEmpty(), qPrintable(first.prompter.texts().join(u'|')));
            QCOMPARE(first.db.lookup(QStringLiteral("SELECT setting_value FROM SETTING WHERE setting_id = "
                                                    "'penanda_uji'")),
                     QStringLiteral("BANK LAMA"));
        }
        const QString key = keyOf(dir.path());
        // A key file written before startup is kept. Otherwise startup draws a random key.
        QVERIFY2(keyFileWritten ? key == kMovedKey : isRandomKey(key), qPrintable(key));
        QVERIFY(!DatabaseKey::iniHoldsKey(dir.path()));
        QVERIFY(opensWith(file, key));
        QVERIFY(!opensWith(file, kOlderKey));
        // The copies made before keep the key they were made with.
        QVERIFY(opensWith(olderCopy, kOlderKey));

        // A second start leaves the key unchanged. The key file is removed afterwards because it
        // lies outside the temporary folder.
        StartedProgram again(dir.path());
        QVERIFY(again.ok);
        QCOMPARE(keyOf(dir.path()), key);
        QFile::remove(DatabaseKey::filePath(dir.path()));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseKey)
#include "tst_databasekey.moc"
