/*
 * Qt Test cases for the program's smaller windows: the status panel's translator-folder warning,
 * the about and version text windows, the previous-version folder dialog, and the message boxes
 * GuiPrompter builds. Each case builds its own TestSession or ScriptedPrompter and its own
 * QTemporaryDir folders, so no state carries from one row to the next, and the folders are removed
 * when the case returns. Data-driven cases pair a _data slot that declares columns and rows with a
 * body that fetches them by the same column names and types.
 */
#include "app/AboutTextWindow.h"
#include "app/GuiPrompter.h"
#include "app/PreviousVersionDialog.h"
#include "app/StatusPanel.h"
#include "core/DataFolder.h"
#include "support/TestSession.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {
// Writes the bytes as the whole file. A failed open makes QVERIFY record the failure and return
// from this helper only, so the calling test keeps running. The file is closed when f goes out of
// scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

class TestChildWindows : public QObject
{
    Q_OBJECT

private slots:
    // The warning is expected in every row except those where a regular file called ENVOX.EXE,
    // envox.exe or ENVOX sits in the stored folder. So the check ignores case and the extension,
    // rejects other programs such as ESP.EXE, and rejects a folder that carries the right name.
    void translatorWarning_data()
    {
        QTest::addColumn<QString>("file");   // created in the translator folder; "" for none
        QTest::addColumn<bool>("asFolder");  // make it a folder instead of a file
        QTest::addColumn<bool>("setFolder"); // store the folder in the setting at all
        QTest::addColumn<bool>("warning");
        QTest::newRow("no setting") << "" << false << false << true;
        QTest::newRow("folder without the program") << "" << false << true << true;
        QTest::newRow("ENVOX.EXE") << "ENVOX.EXE" << false << true << false;
        QTest::newRow("lower case") << "envox.exe" << false << true << false;
        QTest::newRow("without .EXE") << "ENVOX" << false << true << false;
        QTest::newRow("other program") << "ESP.EXE" << false << true << true;
        QTest::newRow("a folder named ENVOX.EXE") << "ENVOX.EXE" << true << true << true;
    }

    void translatorWarning()
    {
        QFETCH(QString, file);
        QFETCH(bool, asFolder);
        QFETCH(bool, setFolder);
        QFETCH(bool, warning);
        TestSession t;
        QTemporaryDir translator;
        // An empty file column means nothing is created, which leaves the folder empty for the
        // "folder without the program" row.
        if (!file.isEmpty()) {
            if (asFolder)
                QVERIFY(QDir(translator.path()).mkdir(file));
            else
                writeFile(translator.filePath(file), "x");
        }
        // The stored path ends in a slash. When setFolder is false the setting is never written,
        // which is the "no setting" row.
        if (setFolder)
            t.setSetting(QStringLiteral("Direktori ENVOX"), translator.path() + QLatin1Char('/'));
        StatusPanel panel(t.session());
        // The name and division are given so the panel is filled as it would be after a login;
        // this case checks only the warning.
        panel.fill(QStringLiteral("Budi"), QStringLiteral("Maker"));
        panel.show();

        // warningShown() and the label's visibility must agree. The hidden-label rows show that
        // the warning lives in lblEnvox alone.
        QCOMPARE(panel.warningShown(), warning);
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("lblEnvox"))->isVisible(), warning);
        // The text is compared in every row, including those where the label is hidden. The label
        // therefore keeps its text and only its visibility changes.
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("lblEnvox"))->text(),
                 QStringLiteral("Direktori ENVOX Belum Benar  !"));
        // The warning must not also arrive as a prompter message.
        QVERIFY(t.prompter().messages().isEmpty());
    }

    // The check runs on each show, not just once when the panel is built. The first show finds the
    // folder empty and warns. ENVOX.EXE is written while the panel is hidden, and the second show
    // clears the warning.
    void translatorCheckRunsAgainWhenShown()
    {
        TestSession t;
        QTemporaryDir translator;
        t.setSetting(QStringLiteral("Direktori ENVOX"), translator.path() + QLatin1Char('/'));
        StatusPanel panel(t.session());
        panel.show();
        QVERIFY(panel.warningShown());
        panel.hide();
        writeFile(translator.filePath(QStringLiteral("ENVOX.EXE")), "x");
        panel.show();
        QVERIFY(!panel.warningShown());
    }

    // CRLF line ends must come out as LF. A byte that is not valid UTF-8 must come out as the
    // character in the expected column, so the file is not read as UTF-8. The missing-file rows
    // expect empty text rather than an error.
    void aboutTextWindows_data()
    {
        QTest::addColumn<bool>("version");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        QTest::newRow("about.txt") << false << QByteArray("Pabeka untuk cabang\r\nbaris dua")
                                   << "Pabeka untuk cabang\nbaris dua";
        QTest::newRow("version.txt") << true << QByteArray("6.7: levy 21-23") << "6.7: levy 21-23";
        QTest::newRow("single-byte text") << true << QByteArray("Rp \xb7 biaya") << QString::fromUtf8("Rp · biaya");
        QTest::newRow("about.txt missing") << false << QByteArray() << "";
        QTest::newRow("version.txt missing") << true << QByteArray() << "";
    }

    void aboutTextWindows()
    {
        QFETCH(bool, version);
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        QTemporaryDir data;
        // Empty content is the "missing" case: no file is written, so the window reads from a
        // folder without it.
        if (!content.isEmpty())
            writeFile(data.filePath(version ? QStringLiteral("version.txt") : QStringLiteral("about.txt")), content);

        // Both factory functions return a window the test owns; unique_ptr deletes it at the end
        // of the case.
        std::unique_ptr<AboutTextWindow> w(version ? AboutTextWindow::versionHistory(data.path())
                                                   : AboutTextWindow::aboutText(data.path()));

        // The two windows differ only in object name. Other code finds them by "fversion" and
        // "fabout1", while both keep the title "About".
        QCOMPARE(w->objectName(), version ? QStringLiteral("fversion") : QStringLiteral("fabout1"));
        QCOMPARE(w->windowTitle(), QStringLiteral("About"));
        QCOMPARE(w->text(), expected);
    }

    // The files are laid out in lines by hand; the box shows each line whole.
    void aboutTextKeepsItsLinesWhole()
    {
        QTemporaryDir data;
        // A 96-character line is long enough to test both ways of losing it: wrapping onto a
        // second row and spilling past the box's right edge.
        const QByteArray line(96, 'x');
        writeFile(data.filePath(QStringLiteral("about.txt")), "Pabeka\r\n" + line + "\r\nakhir\r\n");
        std::unique_ptr<AboutTextWindow> w(AboutTextWindow::aboutText(data.path()));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto* box = w->findChild<QTextEdit*>(QStringLiteral("rtbText"));
        // A document line count above its block count would mean some paragraph wrapped. A
        // horizontal scroll maximum of 0 means nothing runs past the edge either. The width cap
        // keeps the window within a 1366-pixel-wide screen.
        QCOMPARE(box->document()->lineCount(), box->document()->blockCount()); // no line broken in two
        QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
        QVERIFY(w->width() <= 1366);
    }

    // The dialog starts on the home folder in native separators. A chooser that returns nothing
    // leaves the folder alone. An empty folder is rejected silently, and a folder without a
    // database is refused with one OK message naming it. A folder holding the database file is
    // accepted.
    void previousVersionDialogWantsAFolderWithADatabase()
    {
        ScriptedPrompter prompter;
        QTemporaryDir empty;
        QTemporaryDir older;
        // Only "db" is written at the database path, and the dialog is still expected to accept
        // this folder.
        writeFile(DataFolder::databasePath(older.path()), "db");
        PreviousVersionDialog dialog(prompter);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Setting"));
        QCOMPARE(dialog.folder(), QDir::toNativeSeparators(QDir::homePath()));

        // setFolderChooser replaces the folder picker so ubah() runs without a real dialog. An
        // empty return stands for a cancelled choice.
        dialog.setFolderChooser([] { return QString(); });
        dialog.ubah();
        QCOMPARE(dialog.folder(), QDir::toNativeSeparators(QDir::homePath()));

        // An empty folder is rejected with no message at all, unlike a folder that lacks the
        // database.
        dialog.setFolder(QString());
        dialog.ok();
        QVERIFY(prompter.messages().isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        dialog.setFolder(empty.path());
        dialog.ok();
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Tidak ada data Pabeka dalam folder ") + empty.path()});
        QCOMPARE(prompter.last().buttons, Prompter::Buttons::Ok);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        const QString olderPath = older.path();
        dialog.setFolderChooser([olderPath] { return olderPath; });
        dialog.ubah();
        // folder() reports native separators, so it is converted back before comparing with the
        // QTemporaryDir path.
        QCOMPARE(QDir::fromNativeSeparators(dialog.folder()), olderPath);
        dialog.ok();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The count stays at 1 from the earlier refusal, so accepting adds no message of its own.
        QCOMPARE(prompter.messages().size(), 1);
    }

    // The icon column holds QMessageBox::Icon values as int. Each button style brings its own
    // icon: no icon for OK, a question for OK/Cancel, a warning for Yes/No.
    void messageBoxButtonsSpeakIndonesian_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("icon");
        QTest::newRow("OK") << int(Prompter::Buttons::Ok) << QStringList{"OK"} << int(QMessageBox::NoIcon);
        QTest::newRow("OK/Cancel") << int(Prompter::Buttons::OkCancel) << QStringList{"OK", "Batal"}
                                   << int(QMessageBox::Question);
        QTest::newRow("Yes/No") << int(Prompter::Buttons::YesNo) << QStringList{"Ya", "Tidak"}
                                << int(QMessageBox::Warning);
    }

    void messageBoxButtonsSpeakIndonesian()
    {
        QFETCH(int, buttons);
        QFETCH(QStringList, texts);
        QFETCH(int, icon);
        // Maps the QMessageBox icon back to the Prompter icon that prepare() takes. Any other
        // value, such as NoIcon in the OK row, asks for Prompter::Icon::None.
        const Prompter::Icon asked = icon == QMessageBox::Question  ? Prompter::Icon::Question
                                     : icon == QMessageBox::Warning ? Prompter::Icon::Warning
                                                                    : Prompter::Icon::None;
        QMessageBox box;
        GuiPrompter::prepare(box, QStringLiteral("Pabeka"), QStringLiteral("Teks"), asked, Prompter::Buttons(buttons));
        QStringList shown;
        for (QAbstractButton* b : box.buttons())
            shown << b->text();
        // Both lists are sorted so that only the set of labels is compared, not the order the box
        // lays its buttons in.
        shown.sort();
        texts.sort();
        QCOMPARE(shown, texts);
        QCOMPARE(box.windowTitle(), QStringLiteral("Pabeka"));
        QCOMPARE(int(box.icon()), icon);
    }

    void messageBoxLeavesRoomForItsTitle()
    {
        // The title is much longer than the text " Invalid date". Sized by its text alone, the box
        // would cut the title short.
        const QString title = QStringLiteral("Peringatan salah username & password");
        QMessageBox box;
        GuiPrompter::prepare(box, title, QStringLiteral(" Invalid date"), Prompter::Icon::None, Prompter::Buttons::Ok);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The title's text, the window's icon and its close button all fit.
        QVERIFY2(box.width() >= box.fontMetrics().horizontalAdvance(title) + 80,
                 qPrintable(QString::number(box.width())));
    }

    void guiPrompterAnswersWithTheButtonClicked_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << int(Prompter::Buttons::OkCancel) << "OK" << int(Prompter::Answer::Ok);
        QTest::newRow("Batal") << int(Prompter::Buttons::OkCancel) << "Batal" << int(Prompter::Answer::Cancel);
        QTest::newRow("Ya") << int(Prompter::Buttons::YesNo) << "Ya" << int(Prompter::Answer::Yes);
        QTest::newRow("Tidak") << int(Prompter::Buttons::YesNo) << "Tidak" << int(Prompter::Answer::No);
    }

    // ask() runs a modal box and blocks, so the click has to be queued beforehand. singleShot(0)
    // fires inside the box's own event loop, finds it as the active modal widget, and clicks the
    // button whose label matches the row.
    void guiPrompterAnswersWithTheButtonClicked()
    {
        QFETCH(int, buttons);
        QFETCH(QString, click);
        QFETCH(int, answer);
        GuiPrompter prompter;
        QTimer::singleShot(0, [click] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failing QVERIFY here returns from the lambda only. The box is then never clicked
            // and ask() does not return.
            QVERIFY(box);
            for (QAbstractButton* b : box->buttons())
                if (b->text() == click)
                    b->click();
        });
        // The row's answer is the Prompter::Answer tied to the clicked label; for example "Batal"
        // in an OK/Cancel box gives Answer::Cancel.
        QCOMPARE(int(prompter.ask(QStringLiteral("Pabeka"), QStringLiteral("Lanjut?"), Prompter::Icon::Question,
                                  Prompter::Buttons(buttons))),
                 answer);
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn, each _data slot before
// its test. The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestChildWindows)
#include "tst_childwindows.moc"
