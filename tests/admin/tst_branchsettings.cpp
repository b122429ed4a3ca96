/*
 * Tests BranchSettings::save, which checks a hash of setting keys and values, normalises them,
 * writes them to the session database and updates the session. Each test builds a fresh
 * TestSession, calls save and reads the results back with stored(), which goes through Settings
 * rather than through the object under test. A refused save must report a message, and for the
 * translator folder also a code. It must also leave every key of the hash unwritten, valid ones
 * included. Further tests cover fields that lock once set, the optional shown-values argument that
 * skips values the user left untouched, and recreating a deleted row of a known key.
 */
#include "admin/BranchSettings.h"
#include "core/Settings.h"
#include "support/TestSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A folder that holds a translator program under the given file name.
QString translatorFolder(const QTemporaryDir& dir, const QString& program = QStringLiteral("ENVOX.EXE"))
{
    // Only the file's presence matters, so the result of open is not checked. The file closes when
    // f goes out of scope. The function returns the folder, not the file path.
    QFile f(dir.filePath(program));
    f.open(QIODevice::WriteOnly);
    return dir.path();
}

QString stored(TestSession& t, const QString& key)
{
    // Builds a new Settings over the session database on each call, so the test reads what save
    // wrote to the database. The refused cases expect an empty string for a key that was never
    // written.
    return Settings(t.db()).value(key);
}
} // namespace

class TestBranchSettings : public QObject
{
    Q_OBJECT

private slots:
    // Upper case, lower case and a name without ".EXE" are all accepted, so the program check
    // ignores case and the extension. A folder that holds only a different program is refused.
    void theTranslatorFolderMustHoldItsProgram_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("ENVOX.EXE") << "ENVOX.EXE" << true;
        QTest::newRow("other case") << "envox.exe" << true;
        QTest::newRow("without .EXE") << "ENVOX" << true;
        QTest::newRow("another program") << "ESP.EXE" << false;
    }

    void theTranslatorFolderMustHoldItsProgram()
    {
        QFETCH(QString, program);
        QFETCH(bool, accepted);
        TestSession t;
        QTemporaryDir dir;
        const QString folder = translatorFolder(dir, program);
        // The bank name goes in the same save so that the refused rows can show that nothing at
        // all is written when the folder check fails.
        QHash<QString, QString> values{{QStringLiteral("Direktori ENVOX"), folder},
                                       {QStringLiteral("nama_bank"), QStringLiteral("BANK CONTOH")}};

        // save takes the hash by reference. On success the test expects the folder entry in the
        // caller's hash to be rewritten too.
        const Outcome saved = BranchSettings(t.session()).save(values);
        QCOMPARE(saved.ok, accepted);
        if (!accepted) {
            QCOMPARE(saved.message, QStringLiteral("EDI Enabler Tidak Ditemukan !"));
            QCOMPARE(saved.code, BranchSettings::translatorMissing);
            QCOMPARE(stored(t, QStringLiteral("nama_bank")), QString());
            QCOMPARE(stored(t, QStringLiteral("Direktori ENVOX")), QString());
            return;
        }
        // Stored with a closing separator, so file names can follow it; the session uses it at once.
        QCOMPARE(stored(t, QStringLiteral("Direktori ENVOX")), folder + QLatin1Char('/'));
        QCOMPARE(values.value(QStringLiteral("Direktori ENVOX")), folder + QLatin1Char('/'));
        QCOMPARE(t.session().translatorDir, folder + QLatin1Char('/'));
        QCOMPARE(stored(t, QStringLiteral("nama_bank")), QStringLiteral("BANK CONTOH"));
    }

    // Typed relative to the folder the program was started from, the folder is kept whole: the
    // translator and every later start would look for it elsewhere.
    void aRelativeTranslatorFolderIsStoredWhole()
    {
        TestSession t;
        QTemporaryDir dir;
        translatorFolder(dir);
        // The current directory is shared by the whole process. It is put back straight after
        // save, before any check that could end the test early.
        const QString started = QDir::currentPath();
        // Moves to the parent of the temporary folder, so the folder's own name followed by "/./"
        // is a relative path to it. For example, with dir at /tmp/abc the current directory
        // becomes /tmp, the value typed is "abc/./", and "/tmp/abc/" is expected back.
        QVERIFY(QDir::setCurrent(QFileInfo(dir.path()).path()));
        QHash<QString, QString> values{
            {QStringLiteral("Direktori ENVOX"), QFileInfo(dir.path()).fileName() + QStringLiteral("/./")}};
        const Outcome saved = BranchSettings(t.session()).save(values);
        QDir::setCurrent(started);
        QVERIFY2(saved.ok, qPrintable(saved.message));
        QCOMPARE(stored(t, QStringLiteral("Direktori ENVOX")), dir.path() + QLatin1Char('/'));
        QCOMPARE(t.session().translatorDir, dir.path() + QLatin1Char('/'));
    }

    void valuesAreCheckedAndNormalised_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // For a refused row, result holds the refusal message instead of a stored value.
        QTest::addColumn<QString>("result"); // the stored value, or the refusal
        QTest::addColumn<bool>("accepted");
        // "45" is padded with leading zeros to six digits ("000045"), and a value already six
        // digits long is kept as typed.
        QTest::newRow("counter padded") << "No_sspcp"
                                        << "45"
                                        << "000045" << true;
        QTest::newRow("six digits unchanged") << "No_sspcp"
                                              << "123456"
                                              << "123456" << true;
        QTest::newRow("counter not a number") << "No_sspcp"
                                              << "12a"
                                              << "Nomor SSPCP Harus Berupa Angka" << false;
        QTest::newRow("counter empty") << "No_sspcp"
                                       << ""
                                       << "Nomor SSPCP Harus Berupa Angka" << false;
        // Dots and the dash are dropped, so the 20-character display form becomes 15 digits. A
        // letter O in place of a zero is refused.
        QTest::newRow("bank NPWP as shown") << "npwp"
                                            << "01.234.567.8-901.000"
                                            << "012345678901000" << true;
        QTest::newRow("bank NPWP with letters") << "npwp"
                                                << "01.234.567.8-9O1.000"
                                                << "NPWP Bank Harus Berupa Angka" << false;
        QTest::newRow("bank code too long") << "kode_bank"
                                            << "0081"
                                            << "Kode Bank Paling Banyak 3 Karakter" << false;
        // " 008 " is five characters but is accepted as "008", so blanks are trimmed before the
        // three-character limit is checked.
        QTest::newRow("blanks trimmed") << "kode_bank"
                                        << " 008 "
                                        << "008" << true;
        QTest::newRow("apostrophe kept") << "nama_bank"
                                         << "BANK O'NEIL"
                                         << "BANK O'NEIL" << true;
        QTest::newRow("branch code with separator") << "lokasi_bank"
                                                    << "../x"
                                                    << "Kode Cabang Tidak Boleh Memuat / Atau \\" << false;
        QTest::newRow("operator letter") << "ID_Operator"
                                         << "B"
                                         << "B" << true;
        QTest::newRow("bank kind out of range") << "jnbank"
                                                << "7"
                                                << "Jenis Bank [1-5] Harus Angka 1 Sampai 5" << false;
        // Unlike the NPWP, the levy amount has no separators stripped, so "1.000" is refused.
        QTest::newRow("levy amount not a number") << "pnbp"
                                                  << "1.000"
                                                  << "PNBP Harus Berupa Angka" << false;
        QTest::newRow("unknown key") << "warna"
                                     << "biru"
                                     << "Setting Tidak Dikenal: warna" << false;
    }

    void valuesAreCheckedAndNormalised()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, result);
        QFETCH(bool, accepted);
        TestSession t;
        QHash<QString, QString> values{{key, value}};
        // The value is read before saving, so a refused row can show that the stored value is
        // unchanged, whatever the fresh session holds for that key.
        const QString before = stored(t, key);

        const Outcome saved = BranchSettings(t.session()).save(values);
        QCOMPARE(saved.ok, accepted);
        // Compares the stored value when the row is accepted, and the refusal message otherwise.
        QCOMPARE(accepted ? stored(t, key) : saved.message, result);
        if (!accepted)
            QCOMPARE(stored(t, key), before);
    }

    void identityFieldsLockOnceSet()
    {
        TestSession t;
        BranchSettings settings(t.session());
        // The field is looked up as "KODE_BANK" while save is given "kode_bank", so the same field
        // is reached under both spellings.
        const SettingField& bankCode = *BranchSettings::field(QStringLiteral("KODE_BANK"));
        // locked() takes the field and its current stored value. An empty value never locks.
        QVERIFY(!BranchSettings::locked(bankCode, QString()));
        QHash<QString, QString> values{{QStringLiteral("kode_bank"), QStringLiteral("008")}};
        QVERIFY(settings.save(values));
        QVERIFY(BranchSettings::locked(bankCode, stored(t, QStringLiteral("kode_bank"))));

        // A different bank code is refused once one is stored, and the stored "008" stays.
        values = {{QStringLiteral("kode_bank"), QStringLiteral("009")}};
        const Outcome changed = settings.save(values);
        QCOMPARE(changed.message, QStringLiteral("Kode Bank Sudah Diisi Dan Tidak Dapat Diubah"));
        QCOMPARE(stored(t, QStringLiteral("kode_bank")), QStringLiteral("008"));
        // Sending the same locked value again together with another key succeeds, so the lock
        // refuses only changes. The npwp field does not lock even once it holds a value.
        values = {{QStringLiteral("kode_bank"), QStringLiteral("008")},
                  {QStringLiteral("npwp"), QStringLiteral("123")}};
        QVERIFY(settings.save(values));
        QVERIFY(!BranchSettings::locked(*BranchSettings::field(QStringLiteral("npwp")), QStringLiteral("123")));
    }

    void anUntouchedValueIsNotPutBack()
    {
        // The window showed counter 10; a slip saved meanwhile moved it to 11.
        TestSession t;
        t.setSetting(QStringLiteral("No_sspcp"), QStringLiteral("000010"));
        BranchSettings settings(t.session());
        // A snapshot of the values as the window showed them. save compares the new input against
        // it to decide what was touched.
        const QHash<QString, QString> shown = settings.values();
        t.setSetting(QStringLiteral("No_sspcp"), QStringLiteral("000011"));

        // "10" normalises to the shown "000010", so save treats it as untouched and the newer
        // "000011" stays. The branch name differs from the snapshot and is written.
        QHash<QString, QString> values{{QStringLiteral("No_sspcp"), QStringLiteral("10")},
                                       {QStringLiteral("cabang"), QStringLiteral("KCP CONTOH")}};
        QVERIFY(settings.save(values, shown));
        QCOMPARE(stored(t, QStringLiteral("No_sspcp")), QStringLiteral("000011"));
        QCOMPARE(stored(t, QStringLiteral("cabang")), QStringLiteral("KCP CONTOH"));

        // A real change to 20 is written even though the stored counter moved after the snapshot
        // was taken.
        values = {{QStringLiteral("No_sspcp"), QStringLiteral("20")}};
        QVERIFY(settings.save(values, shown));
        QCOMPARE(stored(t, QStringLiteral("No_sspcp")), QStringLiteral("000020"));
    }

    void aMissingRowOfAKnownKeyIsCreated()
    {
        TestSession t;
        // The row is deleted with SQL, so save has to insert the key instead of updating it.
        QVERIFY(t.db().exec(QStringLiteral("delete from setting where setting_id='edinumber'")));
        QHash<QString, QString> values{{QStringLiteral("edinumber"), QStringLiteral("BNK0080101")}};
        QVERIFY(BranchSettings(t.session()).save(values));
        QCOMPARE(stored(t, QStringLiteral("edinumber")), QStringLiteral("BNK0080101"));
    }
};

// Runs on a QCoreApplication, since no widgets are created.
QTEST_GUILESS_MAIN(TestBranchSettings)
#include "tst_branchsettings.moc"
