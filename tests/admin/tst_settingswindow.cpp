/*
 * Drives SettingsWindow through real widget events against a TestSession database, checking what
 * the window shows when it opens, how it pads the SSPCP counter, and when Save writes settings.
 * Each test builds a Fixture that seeds settings, opens the window and waits until it is active,
 * so that focus and key events reach it. Helpers find child widgets by object name and read stored
 * values back through Settings. Save is refused with a critical prompt unless the translator
 * folder contains the program file the fixture can create. A successful save writes every box,
 * gives the folder a trailing slash, updates the session and hides the window.
 */
#include "admin/ui/SettingsWindow.h"
#include "core/Settings.h"
#include "support/TestSession.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Owns the session, an empty temporary translator folder and the window, so all three are removed
// together at the end of each test.
struct Fixture
{
    TestSession t;
    QTemporaryDir translator;
    std::unique_ptr<SettingsWindow> w;

    // Settings are written before the window is constructed, so the window sees them when it fills
    // its boxes on opening.
    explicit Fixture(const QMap<QString, QString>& settings = {})
    {
        for (auto it = settings.cbegin(); it != settings.cend(); ++it)
            t.setSetting(it.key(), it.value());
        w = std::make_unique<SettingsWindow>(t.session());
        w->show();
        w->activateWindow();
        // A failed wait returns from the constructor early. Focus and keyboard checks later in the
        // test depend on the window being active.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

    QLineEdit* box(const char* name) { return w->findChild<QLineEdit*>(QLatin1String(name)); }
    void press(const char* name) { QTest::mouseClick(w->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton); }
    // Builds a new Settings over the test database on each call, so it reads what the window
    // actually committed. A key that was never written compares equal to an empty QString.
    QString stored(const char* key) { return Settings(t.db()).value(QLatin1String(key)); }

    QString installTranslator()
    {
        // Opening the file for writing creates it empty. That is enough for Save to accept the
        // folder, as savingStoresEveryBoxAndCloses shows.
        QFile program(translator.filePath(QStringLiteral("ENVOX.EXE")));
        program.open(QIODevice::WriteOnly);
        return translator.path();
    }
};
} // namespace

class TestSettingsWindow : public QObject
{
    Q_OBJECT

private slots:
    // The bank name comes from the seed and is read-only. The bank code stays editable even though
    // it was seeded empty. The focused network box gets a different background colour from the
    // npwp box.
    void openingFillsTheBoxesAndLocksTheBanksIdentity()
    {
        Fixture f(
            {{"nama_bank", "BANK CONTOH"}, {"kode_bank", ""}, {"Nama Network", "JARINGAN"}, {"kpkn_kode", "019"}});
        QCOMPARE(f.w->windowTitle(), QStringLiteral("Preferences"));
        QCOMPARE(f.box("nmbank")->text(), QStringLiteral("BANK CONTOH"));
        QVERIFY(f.box("nmbank")->isReadOnly());
        QVERIFY(!f.box("kdbank")->isReadOnly());
        QCOMPARE(f.box("kodekppn")->text(), QStringLiteral("019"));
        QVERIFY(!f.box("kodekppn")->isReadOnly());
        QCOMPARE(QApplication::focusWidget(), f.box("tnama_network"));
        QCOMPARE(f.box("tnama_network")->palette().color(QPalette::Base), QColor(255, 250, 151));
        QCOMPARE(f.box("npwp")->palette().color(QPalette::Base), QColor(224, 224, 224));
    }

    void leavingNomorSspcpPadsIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << "45"
                               << "000045";
        QTest::newRow("six digits") << "123456"
                                    << "123456";
    }

    void leavingNomorSspcpPadsIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Fixture f;
        QLineEdit* counter = f.box("No_SSPCP");
        counter->setFocus();
        counter->selectAll();
        // The trailing "x" must not survive. Typing "45x" and tabbing away leaves "000045", so the
        // value is padded with zeros to six digits when the box loses focus.
        QTest::keyClicks(counter, typed + QStringLiteral("x"));
        QTest::keyClick(counter, Qt::Key_Tab);
        QCOMPARE(counter->text(), shown);
    }

    // The folder exists but lacks the program file. Save shows the error, emits no saved signal,
    // keeps the window open and stores none of the typed values.
    void withoutTheTranslatorNothingIsSaved()
    {
        Fixture f;
        QSignalSpy saved(f.w.get(), &SettingsWindow::saved);
        f.box("tdir_envox")->setText(f.translator.path());
        f.box("nmbank")->setText(QStringLiteral("BANK BARU"));
        f.press("cmdSimpan");

        const auto message = f.t.prompter().last();
        QCOMPARE(message.text, QStringLiteral("EDI Enabler Tidak Ditemukan !"));
        QCOMPARE(message.title, QStringLiteral("Pabeka 6.6"));
        QCOMPARE(message.icon, Prompter::Icon::Critical);
        QVERIFY(f.w->isVisible());
        QCOMPARE(saved.count(), 0);
        QCOMPARE(f.stored("nama_bank"), QString());
    }

    void savingStoresEveryBoxAndCloses()
    {
        Fixture f({{"kode_bank", "008"}});
        QSignalSpy saved(f.w.get(), &SettingsWindow::saved);
        const QString folder = f.installTranslator();
        f.box("tdir_envox")->setText(folder);
        f.box("tnama_network")->setText(QStringLiteral("JARINGAN BC"));
        f.box("nmbank")->setText(QStringLiteral("BANK O'NEIL"));
        f.box("kdlok")->setText(QStringLiteral("0101"));
        f.box("kdopr")->setText(QStringLiteral("B"));
        f.box("No_SSPCP")->setText(QStringLiteral("7"));
        // Pressing Return in a box acts as Save. The counter was set with setText and never lost
        // focus, yet "7" is stored as "000007", so padding also happens when saving. The kode_bank
        // value "008" was never typed and comes back unchanged.
        QTest::keyClick(f.box("tnama_network"), Qt::Key_Return);

        QVERIFY(f.t.prompter().messages().isEmpty());
        QCOMPARE(saved.count(), 1);
        QVERIFY(!f.w->isVisible());
        QCOMPARE(f.box("tdir_envox")->text(), folder + QLatin1Char('/'));
        QCOMPARE(f.stored("Direktori ENVOX"), folder + QLatin1Char('/'));
        QCOMPARE(f.t.session().translatorDir, folder + QLatin1Char('/'));
        QCOMPARE(f.stored("Nama Network"), QStringLiteral("JARINGAN BC"));
        QCOMPARE(f.stored("nama_bank"), QStringLiteral("BANK O'NEIL"));
        QCOMPARE(f.stored("lokasi_bank"), QStringLiteral("0101"));
        QCOMPARE(f.stored("ID_Operator"), QStringLiteral("B"));
        QCOMPARE(f.stored("No_sspcp"), QStringLiteral("000007"));
        QCOMPARE(f.stored("kode_bank"), QStringLiteral("008"));
    }

    void escapeClosesWithoutSaving()
    {
        Fixture f;
        f.installTranslator();
        f.box("tdir_envox")->setText(f.translator.path());
        f.box("tnama_network")->setText(QStringLiteral("X"));
        // Escape hides the window and writes nothing, even though the translator folder is valid.
        QTest::keyClick(f.box("tnama_network"), Qt::Key_Escape);
        QVERIFY(!f.w->isVisible());
        QCOMPARE(f.stored("Nama Network"), QString());
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
