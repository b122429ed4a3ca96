/*
 * Installs the program's Indonesian texts for Qt's own dialogs and checks that file, print and
 * message dialogs, standard buttons and text box menus show none of a fixed list of English texts
 * while showing chosen Indonesian ones. shownTexts gathers every readable text from a widget tree,
 * englishAmong filters that list against englishTexts, and whenModalOpens inspects dialogs that
 * open and block inside a call. initTestCase installs the texts once before any test runs, and all
 * file dialog tests share one temporary folder.
 */
#include "widgets/QtTextsIndonesian.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

namespace {

// English texts Qt's dialogs show where nobody translates them; none may be left once the program's
// Indonesian texts are installed.
const QSet<QString>& englishTexts()
{
    // A function-local static, built on the first call and shared by every later one; entries must
    // match Qt's strings exactly, mnemonic ampersands included, because englishAmong compares
    // whole strings.
    static const QSet<QString> texts{
        // file dialog
        "Look in:", "File &name:", "Files of type:", "Directory:", "&Open", "&Save", "&Choose", "Open", "Save",
        "Cancel", "Back", "Forward", "Parent Directory", "Create New Folder", "List View", "Detail View", "Name",
        "Size", "Type", "Kind", "Date Modified", "&Rename", "&Delete", "Show &hidden files", "&New Folder",
        "All Files (*)", "Directories", "Computer",
        // standard buttons and text box menus
        "&Yes", "&No", "Close", "Apply", "Help", "Discard", "Retry", "Ignore", "Abort", "Reset", "Restore Defaults",
        "Save All", "Yes to &All", "N&o to All", "&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All",
        // print dialog and the printer's properties
        "Print", "&Print", "&Name:", "P&roperties", "Location:", "Type:", "Output &file:", "Preview", "&Options >>",
        "&Options <<", "Print to File (PDF)", "Local file", "Write PDF file", "Print range", "Print all", "Pages from",
        "to", "Pages", "Current Page", "Selection", "Page Set:", "Output Settings", "Copies:", "Collate", "Reverse",
        "Copies", "Color Mode", "Color", "Grayscale", "Double Sided Printing", "Off", "Long side binding",
        "Short side binding", "Options", "All Pages", "Odd Pages", "Even Pages", "Printer Properties", "Page",
        "Advanced", "Paper", "Page size:", "Width:", "Height:", "Paper source:", "Orientation", "Portrait", "Landscape",
        "Reverse landscape", "Reverse portrait", "Margins", "Page Layout",
        "Page order:", "Pages per sheet:", "Millimeters (mm)", "Left to Right, Top to Bottom", "Job Options", "Job",
        "Job Control", "Scheduled printing:", "Print Immediately"};
    return texts;
}

// Every text of `root` a user can read: captions, labels, buttons, group and tab titles, tooltips,
// list headers, list items, actions and the context menus of its text boxes.
QStringList shownTexts(QWidget* root)
{
    // The window title comes first; empty texts from widgets that have none are removed at the
    // end.
    QStringList texts{root->windowTitle()};
    // findChildren searches recursively but leaves out root, so root is put at the front to have
    // its own tooltip and type read too.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : std::as_const(widgets)) {
        texts << w->toolTip();
        // A widget is read by the first branch whose type matches, so each widget adds texts from
        // at most one of these branches.
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            texts << group->title();
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        else if (auto* header = qobject_cast<QHeaderView*>(w); header && header->model())
            for (int i = 0; i < header->count(); ++i)
                texts << header->model()->headerData(i, header->orientation()).toString();
        // createStandardContextMenu returns a new menu that the caller owns; unique_ptr deletes it
        // at the end of each loop pass.
        std::unique_ptr<QMenu> menu;
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            menu.reset(edit->createStandardContextMenu());
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            menu.reset(plain->createStandardContextMenu());
        if (menu)
            for (const QAction* a : menu->actions())
                texts << a->text().section(QLatin1Char('\t'), 0, 0); // without the key after the tab
    }
    // Adds the full text of every action anywhere under root, apart from the context menus read
    // above.
    for (const QAction* a : root->findChildren<QAction*>())
        texts << a->text();
    texts.removeAll(QString());
    return texts;
}

// Keeps the texts in order with duplicates, so a failing QCOMPARE against an empty list prints
// each English text found.
QStringList englishAmong(const QStringList& texts)
{
    QStringList english;
    for (const QString& t : texts)
        if (englishTexts().contains(t))
            english << t;
    return english;
}

// Runs `inspect` on the first modal dialog other than `under` that opens while `open` runs, then
// closes it with Escape.
void whenModalOpens(QWidget* under, const std::function<void(QDialog*)>& inspect, const std::function<void()>& open)
{
    // seen is captured by reference and read after open returns, so the check fails if the timer
    // never found a new dialog.
    bool seen = false;
    // Polling every 10 ms lets the lambda run inside the nested event loop of a blocking call such
    // as a message box opened from accept.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The dialog that is already modal, under, is ignored, so only a newly opened one is
        // inspected.
        if (!dialog || dialog == under)
            return;
        // Stopped first, so a later timeout cannot inspect the same dialog again.
        poll.stop();
        seen = true;
        inspect(dialog);
        // reject ends the dialog's nested loop, so open can return.
        dialog->reject();
    });
    poll.start();
    open();
    // On failure QVERIFY2 records it and returns from this function, not from the calling test.
    QVERIFY2(seen, "no dialog opened");
}

} // namespace

class TestQtTexts : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so every dialog created by the later tests already uses the
    // installed texts.
    void initTestCase()
    {
        QtTextsIndonesian::install();
        QVERIFY(m_dir.isValid());
    }

    // mode is a QFileDialog::FileMode stored as int; expected lists the Indonesian texts the
    // dialog must show in that mode.
    void fileDialogsSpeakIndonesian_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("save PDF") << int(QFileDialog::AnyFile) << "Dokumen PDF (*.pdf)"
                                  << QStringList{"Cari di:",       "&Nama file:",  "Jenis file:", "&Simpan",
                                                 "Batal",          "Nama",         "Ukuran",      "Jenis",
                                                 "Tanggal Diubah", "Folder &Baru", "Kembali",     "Folder Induk",
                                                 "&Salin"};
        QTest::newRow("open backup file") << int(QFileDialog::ExistingFile) << "PK Backup File (*.DAT)"
                                          << QStringList{"&Nama file:", "&Buka", "Batal", "&Ganti Nama"};
        QTest::newRow("choose folder") << int(QFileDialog::Directory) << QString()
                                       << QStringList{"Folder:", "&Pilih", "Batal", "Tampilan Rinci"};
    }

    void fileDialogsSpeakIndonesian()
    {
        QFETCH(int, mode);
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        // Qt's widget-based dialog is forced, since a native dialog has no child widgets for
        // shownTexts to read.
        QFileDialog dialog(nullptr, QStringLiteral("Pilih"), m_dir.path(), filter);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::FileMode(mode));
        if (mode == QFileDialog::AnyFile)
            dialog.setAcceptMode(QFileDialog::AcceptSave);
        if (mode == QFileDialog::Directory)
            dialog.setOption(QFileDialog::ShowDirsOnly);
        // Detail view brings up the list header, whose column names are among the checked texts.
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        const QStringList texts = shownTexts(&dialog);
        // Compared with an empty list, so a failure prints the English texts that remained.
        QCOMPARE(englishAmong(texts), QStringList());
        for (const QString& text : expected)
            QVERIFY2(texts.contains(text), qPrintable(text));
    }

    // Each row gives the name typed into the dialog and the exact warning expected when the dialog
    // is accepted with it; ada.pdf exists beforehand, so saving over it asks first.
    void fileDialogWarningsSpeakIndonesian_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("warning");
        QTest::newRow("save over a file") << int(QFileDialog::AnyFile) << "ada.pdf"
                                          << "ada.pdf sudah ada.\nTimpa file itu?";
        QTest::newRow("open a missing file")
            << int(QFileDialog::ExistingFile) << "hilang.DAT"
            << "hilang.DAT\nFile tidak ditemukan.\nPeriksa apakah nama file sudah benar.";
        QTest::newRow("choose a missing folder")
            << int(QFileDialog::Directory) << "hilang"
            << "hilang\nFolder tidak ditemukan.\nPeriksa apakah nama folder sudah benar.";
    }

    // Qt asks these from the dialog's accept; the texts must match Qt's own word for word to be found.
    void fileDialogWarningsSpeakIndonesian()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, warning);
        // Opening WriteOnly creates the file, or empties it on a later row, so ada.pdf is present
        // in every run.
        QFile existing(m_dir.filePath(QStringLiteral("ada.pdf")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QFileDialog dialog(nullptr, QStringLiteral("Pilih"), m_dir.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::FileMode(mode));
        if (mode == QFileDialog::AnyFile)
            dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // fileNameEdit is the object name of the name box in Qt's widget dialog.
        auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameBox);
        nameBox->setText(name);

        QString shown;
        QStringList buttons;
        whenModalOpens(
            &dialog,
            [&](QDialog* box) {
                // Only a QMessageBox has its main text read, but the buttons of any dialog that
                // opens are collected.
                if (auto* message = qobject_cast<QMessageBox*>(box))
                    shown = message->text();
                buttons = shownTexts(box);
            },
            [&] { static_cast<QDialog&>(dialog).accept(); }); // the file dialog keeps its accept protected
        QCOMPARE(shown, warning);
        // The warning's buttons must be translated as well as its message.
        QCOMPARE(englishAmong(buttons), QStringList());
    }

    void printDialogSpeaksIndonesian()
    {
        // The page range is set to 1 to 5 and enabled, so the range controls are among the texts
        // checked.
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer);
        dialog.setMinMax(1, 5);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QStringList texts = shownTexts(&dialog);
        QCOMPARE(englishAmong(texts), QStringList());
        for (const QString& text : QStringList{"&Cetak", "Batal", "&Nama:", "Cetak ke File (PDF)",
                                               "Halaman yang dicetak", "Jumlah salinan:", "Semua Halaman"})
            QVERIFY2(texts.contains(text), qPrintable(text));

        // The printer's properties: paper, orientation, margins.
        auto* properties = dialog.findChild<QAbstractButton*>(QStringLiteral("properties"));
        // Fails here if the dialog has no button named properties.
        QVERIFY(properties);
        QStringList propertyTexts;
        whenModalOpens(
            &dialog, [&](QDialog* shown) { propertyTexts = shownTexts(shown); }, [&] { properties->click(); });
        QCOMPARE(englishAmong(propertyTexts), QStringList());
        for (const QString& text : QStringList{"Properti Printer", "Kertas", "Ukuran kertas:", "Tegak", "Mendatar"})
            QVERIFY2(propertyTexts.contains(text), qPrintable(text));
    }

    // The window is never shown: the texts are read straight from the twelve standard buttons and
    // from the context menus of both text boxes.
    void standardButtonsAndTextMenusSpeakIndonesian()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLineEdit);
        layout->addWidget(new QPlainTextEdit);
        auto* buttons = new QDialogButtonBox(
            QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No |
            QDialogButtonBox::Close | QDialogButtonBox::Apply | QDialogButtonBox::Save | QDialogButtonBox::Open |
            QDialogButtonBox::Discard | QDialogButtonBox::Help | QDialogButtonBox::Retry | QDialogButtonBox::Ignore);
        layout->addWidget(buttons);
        const QStringList texts = shownTexts(&window);
        QCOMPARE(englishAmong(texts), QStringList());
        for (const QString& text :
             QStringList{"OK", "Batal", "&Ya", "&Tidak", "Tutup", "Terapkan", "&Urungkan", "T&empel"})
            QVERIFY2(texts.contains(text), qPrintable(text));
    }

private:
    // Created with the test object and removed with it, so every file dialog test uses the same
    // folder.
    QTemporaryDir m_dir;
};

// QTEST_MAIN creates the QApplication that the dialogs need and runs each private slot as a test.
QTEST_MAIN(TestQtTexts)
#include "tst_qttexts.moc"
