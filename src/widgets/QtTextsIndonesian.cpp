/*
 * Answers Qt's own widget texts in Indonesian from a fixed table of context and source pairs, and
 * builds envelope paper names by rule instead of listing them. On the first lookup the rows of
 * kTexts go into a hash keyed by context and source joined with one separator byte, and translate
 * looks each request up there. When it has no answer it returns an empty string, so Qt falls back
 * to the next translator or to its own source text. install puts this translator on the
 * application and, where Qt's own catalogue loads, puts that catalogue over it so the catalogue is
 * asked first.
 */
#include "widgets/QtTextsIndonesian.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>

namespace {

// One row of the table: the class Qt passes as context, its text, and the Indonesian for it. All
// three point to string literals, which live for the whole run.
struct QtText
{
    // Compared byte for byte, so it must be the class name exactly as Qt passes it when it asks
    // for the text.
    const char* context;
    // A source that differs by even one ampersand or line break finds no row, and the widget keeps
    // Qt's own text.
    const char* source; // exactly as Qt 6 writes it, accelerator ampersands and line breaks included
    // Stored as UTF-8 and turned into a QString once, when the hash is built, not on every lookup.
    const char* indonesian;
};

// Grouped by the class that asks. Texts Indonesian writes the same way ("OK", "Printer", "Folder",
// paper names, key names) are left out.
constexpr QtText kTexts[] = {
    // Standard buttons of message boxes, button boxes and dialogs.
    {"QPlatformTheme", "Cancel", "Batal"},
    {"QPlatformTheme", "Save", "Simpan"},
    {"QPlatformTheme", "Save All", "Simpan Semua"},
    {"QPlatformTheme", "Open", "Buka"},
    {"QPlatformTheme", "&Yes", "&Ya"},
    {"QPlatformTheme", "Yes to &All", "Ya untuk &Semua"},
    {"QPlatformTheme", "&No", "&Tidak"},
    {"QPlatformTheme", "N&o to All", "T&idak untuk Semua"},
    {"QPlatformTheme", "Abort", "Hentikan"},
    {"QPlatformTheme", "Retry", "Coba Lagi"},
    {"QPlatformTheme", "Ignore", "Abaikan"},
    {"QPlatformTheme", "Close", "Tutup"},
    {"QPlatformTheme", "Discard", "Buang"},
    {"QPlatformTheme", "Help", "Bantuan"},
    {"QPlatformTheme", "Apply", "Terapkan"},
    {"QPlatformTheme", "Reset", "Atur Ulang"},
    {"QPlatformTheme", "Restore Defaults", "Kembalikan Bawaan"},
    {"QMessageBox", "Show Details...", "Tampilkan Rincian..."},
    {"QMessageBox", "Hide Details...", "Sembunyikan Rincian..."},
    {"QProgressDialog", "Cancel", "Batal"},

    // Context menus of text boxes, spin boxes and scroll bars.
    {"QLineEdit", "&Undo", "&Urungkan"},
    {"QLineEdit", "&Redo", "Ula&ngi"},
    {"QLineEdit", "Cu&t", "Po&tong"},
    {"QLineEdit", "&Copy", "&Salin"},
    {"QLineEdit", "&Paste", "T&empel"},
    {"QLineEdit", "Delete", "Hapus"},
    {"QLineEdit", "Select All", "Pilih Semua"},
    {"QWidgetTextControl", "&Undo", "&Urungkan"},
    {"QWidgetTextControl", "&Redo", "Ula&ngi"},
    {"QWidgetTextControl", "Cu&t", "Po&tong"},
    {"QWidgetTextControl", "&Copy", "&Salin"},
    {"QWidgetTextControl", "Copy &Link Location", "Salin &Alamat Tautan"},
    {"QWidgetTextControl", "&Paste", "T&empel"},
    {"QWidgetTextControl", "Delete", "Hapus"},
    {"QWidgetTextControl", "Select All", "Pilih Semua"},
    {"QAbstractSpinBox", "&Select All", "&Pilih Semua"},
    {"QAbstractSpinBox", "&Step up", "N&aik"},
    {"QAbstractSpinBox", "Step &down", "Tu&run"},
    {"QScrollBar", "Scroll here", "Gulir ke sini"},
    {"QScrollBar", "Left edge", "Tepi kiri"},
    {"QScrollBar", "Top", "Paling atas"},
    {"QScrollBar", "Right edge", "Tepi kanan"},
    {"QScrollBar", "Bottom", "Paling bawah"},
    {"QScrollBar", "Page left", "Satu halaman ke kiri"},
    {"QScrollBar", "Page up", "Satu halaman ke atas"},
    {"QScrollBar", "Page right", "Satu halaman ke kanan"},
    {"QScrollBar", "Page down", "Satu halaman ke bawah"},
    {"QScrollBar", "Scroll left", "Gulir ke kiri"},
    {"QScrollBar", "Scroll up", "Gulir ke atas"},
    {"QScrollBar", "Scroll right", "Gulir ke kanan"},
    {"QScrollBar", "Scroll down", "Gulir ke bawah"},
    {"QTabBar", "Scroll Left", "Gulir ke Kiri"},
    {"QTabBar", "Scroll Right", "Gulir ke Kanan"},
    {"QTabBar", "Close Tab", "Tutup Tab"},

    // The frames of the child windows: system menu and title bar buttons.
    {"QMdiSubWindow", "&Restore", "&Pulihkan"},
    {"QMdiSubWindow", "&Move", "Pi&ndahkan"},
    {"QMdiSubWindow", "&Size", "&Ukuran"},
    {"QMdiSubWindow", "Mi&nimize", "Ke&cilkan"},
    {"QMdiSubWindow", "Ma&ximize", "Be&sarkan"},
    {"QMdiSubWindow", "Stay on &Top", "Selalu di &Atas"},
    {"QMdiSubWindow", "&Close", "&Tutup"},
    {"QMdiSubWindow", "Minimize", "Kecilkan"},
    {"QMdiSubWindow", "Maximize", "Besarkan"},
    {"QMdiSubWindow", "Restore Down", "Pulihkan"},
    {"QMdiSubWindow", "Restore", "Pulihkan"},
    {"QMdiSubWindow", "Close", "Tutup"},
    {"QMdiSubWindow", "Help", "Bantuan"},
    {"QMdiSubWindow", "Shade", "Gulung"},
    {"QMdiSubWindow", "Unshade", "Buka Gulungan"},

    // The file and folder dialog.
    {"QFileDialog", "Look in:", "Cari di:"},
    {"QFileDialog", "Back", "Kembali"},
    {"QFileDialog", "Go back", "Kembali ke folder sebelumnya"},
    {"QFileDialog", "Forward", "Maju"},
    {"QFileDialog", "Go forward", "Maju ke folder berikutnya"},
    {"QFileDialog", "Parent Directory", "Folder Induk"},
    {"QFileDialog", "Go to the parent directory", "Naik ke folder induk"},
    {"QFileDialog", "Create New Folder", "Buat Folder Baru"},
    {"QFileDialog", "Create a New Folder", "Buat folder baru"},
    {"QFileDialog", "List View", "Tampilan Daftar"},
    {"QFileDialog", "Change to list view mode", "Tampilkan sebagai daftar"},
    {"QFileDialog", "Detail View", "Tampilan Rinci"},
    {"QFileDialog", "Change to detail view mode", "Tampilkan dengan rincian"},
    {"QFileDialog", "Sidebar", "Panel samping"},
    {"QFileDialog", "List of places and bookmarks", "Daftar tempat dan penanda"},
    {"QFileDialog", "Files", "File"},
    {"QFileDialog", "Files of type:", "Jenis file:"},
    {"QFileDialog", "File &name:", "&Nama file:"},
    {"QFileDialog", "Directory:", "Folder:"},
    {"QFileDialog", "Directories", "Folder"},
    {"QFileDialog", "All Files (*)", "Semua File (*)"},
    {"QFileDialog", "&Open", "&Buka"},
    {"QFileDialog", "&Save", "&Simpan"},
    {"QFileDialog", "&Choose", "&Pilih"},
    {"QFileDialog", "Open", "Buka"},
    {"QFileDialog", "Save As", "Simpan Sebagai"},
    {"QFileDialog", "Find Directory", "Cari Folder"},
    {"QFileDialog", "Recent Places", "Tempat Terakhir"},
    {"QFileDialog", "Show ", "Tampilkan "},
    {"QFileDialog", "&Rename", "&Ganti Nama"},
    {"QFileDialog", "&Delete", "&Hapus"},
    {"QFileDialog", "Show &hidden files", "Tampilkan file &tersembunyi"},
    {"QFileDialog", "&New Folder", "Folder &Baru"},
    {"QFileDialog", "New Folder", "Folder Baru"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 sudah ada.\nTimpa file itu?"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFile tidak ditemukan.\nPeriksa apakah nama file sudah benar."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nFolder tidak ditemukan.\nPeriksa apakah nama folder sudah benar."},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Yakin akan menghapus '%1'?"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "'%1' dilindungi dari perubahan.\nTetap hapus?"},
    {"QFileDialog", "Could not delete directory.", "Folder tidak dapat dihapus."},
    {"QFileSystemModel", "Name", "Nama"},
    {"QFileSystemModel", "Size", "Ukuran"},
    {"QFileSystemModel", "Type", "Jenis"},
    {"QFileSystemModel", "Kind", "Jenis"},
    {"QFileSystemModel", "Date Modified", "Tanggal Diubah"},
    {"QFileSystemModel", "Computer", "Komputer"},
    {"QFileSystemModel", "My Computer", "Komputer Saya"},
    {"QAbstractFileIconProvider", "Unknown", "Tidak dikenal"},

    // The print dialog.
    {"QPrintDialog", "Print", "Cetak"},
    {"QPrintDialog", "&Print", "&Cetak"},
    {"QPrintDialog", "&Options >>", "&Pilihan >>"},
    {"QPrintDialog", "&Options <<", "&Pilihan <<"},
    {"QPrintDialog", "Print to File (PDF)", "Cetak ke File (PDF)"},
    {"QPrintDialog", "Print To File ...", "Cetak ke File ..."},
    {"QPrintDialog", "Local file", "File lokal"},
    {"QPrintDialog", "Write PDF file", "Tulis file PDF"},
    {"QPrintDialog", "All Pages", "Semua Halaman"},
    {"QPrintDialog", "Odd Pages", "Halaman Ganjil"},
    {"QPrintDialog", "Even Pages", "Halaman Genap"},
    {"QPrintDialog", "Left to Right, Top to Bottom", "Kiri ke Kanan, Atas ke Bawah"},
    {"QPrintDialog", "Left to Right, Bottom to Top", "Kiri ke Kanan, Bawah ke Atas"},
    {"QPrintDialog", "Right to Left, Bottom to Top", "Kanan ke Kiri, Bawah ke Atas"},
    {"QPrintDialog", "Right to Left, Top to Bottom", "Kanan ke Kiri, Atas ke Bawah"},
    {"QPrintDialog", "Bottom to Top, Left to Right", "Bawah ke Atas, Kiri ke Kanan"},
    {"QPrintDialog", "Bottom to Top, Right to Left", "Bawah ke Atas, Kanan ke Kiri"},
    {"QPrintDialog", "Top to Bottom, Left to Right", "Atas ke Bawah, Kiri ke Kanan"},
    {"QPrintDialog", "Top to Bottom, Right to Left", "Atas ke Bawah, Kanan ke Kiri"},
    {"QPrintDialog", "%1 is a directory.\nPlease choose a different file name.",
     "%1 adalah folder.\nPilih nama file lain."},
    {"QPrintDialog", "File %1 is not writable.\nPlease choose a different file name.",
     "File %1 tidak dapat ditulisi.\nPilih nama file lain."},
    {"QPrintDialog", "%1 already exists.\nDo you want to overwrite it?", "%1 sudah ada.\nTimpa file itu?"},
    {"QPrintDialog",
     "Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\nPlease turn one of those "
     "options off.",
     "Pilihan 'Halaman per lembar' dan 'Set halaman' tidak dapat dipakai bersama.\nMatikan salah satunya."},
    {"QPrintDialog", "Invalid Pages Definition", "Halaman Tidak Sah"},
    {"QPrintDialog",
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to "
     "define ranges and make sure ranges do not intersect with each other.",
     "%1 tidak ditulis dengan benar. Pisahkan halaman dan rentang dengan ',', tulis rentang dengan '-', dan "
     "pastikan rentang tidak saling tumpang tindih."},
    {"QPrintDialog", "Duplex Settings Conflicts", "Pengaturan Bolak-balik Bertentangan"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
     "Pengaturan cetak bolak-balik saling bertentangan. Perbaiki?"},
    {"QPrintWidget", "&Name:", "&Nama:"},
    {"QPrintWidget", "P&roperties", "P&roperti"},
    {"QPrintWidget", "Location:", "Lokasi:"},
    {"QPrintWidget", "Preview", "Pratinjau"},
    {"QPrintWidget", "Type:", "Jenis:"},
    {"QPrintWidget", "Output &file:", "&File keluaran:"},
    {"QPrintSettingsOutput", "Copies", "Salinan"},
    {"QPrintSettingsOutput", "Print range", "Halaman yang dicetak"},
    {"QPrintSettingsOutput", "Print all", "Semua"},
    {"QPrintSettingsOutput", "Pages from", "Halaman dari"},
    {"QPrintSettingsOutput", "to", "sampai"},
    {"QPrintSettingsOutput", "Pages", "Halaman"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Tulis halaman atau rentang halaman, dipisahkan koma. Rentang ditulis dengan dua angka yang dipisahkan tanda "
     "hubung. Misalnya 3,5-7,9 mencetak halaman 3, 5, 6, 7 dan 9."},
    {"QPrintSettingsOutput", "Current Page", "Halaman ini"},
    {"QPrintSettingsOutput", "Selection", "Yang dipilih"},
    {"QPrintSettingsOutput", "Page Set:", "Set halaman:"},
    {"QPrintSettingsOutput", "Output Settings", "Pengaturan Keluaran"},
    {"QPrintSettingsOutput", "Copies:", "Jumlah salinan:"},
    {"QPrintSettingsOutput", "Collate", "Susun per salinan"},
    {"QPrintSettingsOutput", "Reverse", "Urutan terbalik"},
    {"QPrintSettingsOutput", "Options", "Pilihan"},
    {"QPrintSettingsOutput", "Color Mode", "Warna"},
    {"QPrintSettingsOutput", "Color", "Berwarna"},
    {"QPrintSettingsOutput", "Grayscale", "Hitam putih"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Cetak Bolak-balik"},
    {"QPrintSettingsOutput", "Off", "Tidak"},
    {"QPrintSettingsOutput", "Long side binding", "Jilid di sisi panjang"},
    {"QPrintSettingsOutput", "Short side binding", "Jilid di sisi pendek"},
    {"QPrintPropertiesDialog", "Printer Properties", "Properti Printer"},
    {"QPrintPropertiesDialog", "Job Options", "Pilihan Pekerjaan"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", "Pilihan Lanjutan Bertentangan"},
    {"QPrintPropertiesDialog", "There are conflicts in some advanced options. Do you want to fix them?",
     "Beberapa pilihan lanjutan saling bertentangan. Perbaiki?"},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", "Pengaturan Halaman Bertentangan"},
    {"QPrintPropertiesDialog", "There are conflicts in page setup options. Do you want to fix them?",
     "Pengaturan halaman saling bertentangan. Perbaiki?"},
    {"QPrintPropertiesWidget", "Page", "Halaman"},
    {"QPrintPropertiesWidget", "Advanced", "Lanjutan"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Beberapa pilihan saling bertentangan. Perbaiki dulu."},
    {"QPageSetupWidget", "Paper", "Kertas"},
    {"QPageSetupWidget", "Page size:", "Ukuran kertas:"},
    {"QPageSetupWidget", "Width:", "Lebar:"},
    {"QPageSetupWidget", "Height:", "Tinggi:"},
    {"QPageSetupWidget", "Paper source:", "Sumber kertas:"},
    {"QPageSetupWidget", "Orientation", "Orientasi"},
    {"QPageSetupWidget", "Portrait", "Tegak"},
    {"QPageSetupWidget", "Landscape", "Mendatar"},
    {"QPageSetupWidget", "Reverse landscape", "Mendatar terbalik"},
    {"QPageSetupWidget", "Reverse portrait", "Tegak terbalik"},
    {"QPageSetupWidget", "Margins", "Margin"},
    {"QPageSetupWidget", "top margin", "margin atas"},
    {"QPageSetupWidget", "left margin", "margin kiri"},
    {"QPageSetupWidget", "right margin", "margin kanan"},
    {"QPageSetupWidget", "bottom margin", "margin bawah"},
    {"QPageSetupWidget", "Page Layout", "Tata Letak Halaman"},
    {"QPageSetupWidget", "Page order:", "Urutan halaman:"},
    {"QPageSetupWidget", "Pages per sheet:", "Halaman per lembar:"},
    {"QPageSetupWidget", "Millimeters (mm)", "Milimeter (mm)"},
    {"QPageSetupWidget", "Inches (in)", "Inci (in)"},
    {"QPageSetupWidget", "Points (pt)", "Poin (pt)"},
    {"QPageSetupWidget", "Custom", "Ukuran lain"},
    {"QPageSize", "Postcard", "Kartu Pos"},
    {"QPageSize", "Double Postcard", "Kartu Pos Ganda"},
    {"QCupsJobWidget", "Job", "Pekerjaan"},
    {"QCupsJobWidget", "Job Control", "Kendali Pekerjaan"},
    {"QCupsJobWidget", "Scheduled printing:", "Jadwal cetak:"},
    {"QCupsJobWidget", "Billing information:", "Keterangan tagihan:"},
    {"QCupsJobWidget", "Job priority:", "Prioritas pekerjaan:"},
    {"QCupsJobWidget", "Banner Pages", "Halaman Sampul"},
    {"QCupsJobWidget", "End:", "Akhir:"},
    {"QCupsJobWidget", "Start:", "Awal:"},
    {"QCupsJobWidget", "Print Immediately", "Cetak Segera"},
    {"QCupsJobWidget", "Hold Indefinitely", "Tahan Dulu"},
    {"QCupsJobWidget", "Day (06:00 to 17:59)", "Siang (06:00 sampai 17:59)"},
    {"QCupsJobWidget", "Night (18:00 to 05:59)", "Malam (18:00 sampai 05:59)"},
    {"QCupsJobWidget", "Second Shift (16:00 to 23:59)", "Giliran Kedua (16:00 sampai 23:59)"},
    {"QCupsJobWidget", "Third Shift (00:00 to 07:59)", "Giliran Ketiga (00:00 sampai 07:59)"},
    {"QCupsJobWidget", "Weekend (Saturday to Sunday)", "Akhir Pekan (Sabtu sampai Minggu)"},
    {"QCupsJobWidget", "Specific Time", "Waktu Tertentu"},
    {"QCupsJobWidget", "None", "Tidak ada"},
    {"QCupsJobWidget", "Standard", "Standar"},
    {"QCupsJobWidget", "Unclassified", "Tidak rahasia"},
    {"QCupsJobWidget", "Confidential", "Konfidensial"},
    {"QCupsJobWidget", "Classified", "Terbatas"},
    {"QCupsJobWidget", "Secret", "Rahasia"},
    {"QCupsJobWidget", "Top Secret", "Sangat Rahasia"},
};

// Builds the hash key for one pair. Both building the table and looking a text up go through here,
// so the two always agree on its form: context "QLineEdit" with source "Delete" gives the bytes
// QLineEdit, the separator byte, then Delete.
QByteArray key(const char* context, const char* source)
{
    // The separator keeps the join unambiguous. Without it, context "AB" with source "C" and
    // context "A" with source "BC" would make the same key. No context or source in the table
    // contains that byte.
    return QByteArray(context) + '\x04' + QByteArray(source);
}

// Returns the lookup hash, built from kTexts the first time anyone asks and kept for the rest of
// the run; every later call returns the same object.
const QHash<QByteArray, QString>& table()
{
    // A function-local static is initialised exactly once, even when several threads call at the
    // same time, so the table is never built twice or seen half built.
    static const QHash<QByteArray, QString> texts = [] {
        // Filled here and handed back whole, the finished hash becomes the static's contents.
        QHash<QByteArray, QString> t;
        // Reserving the row count up front spares the hash its rehashing while the rows go in.
        t.reserve(std::size(kTexts));
        // Should one context and source pair appear twice, insert keeps the later row's text.
        for (const QtText& text : kTexts)
            t.insert(key(text.context, text.source), QString::fromUtf8(text.indonesian));
        return t;
    }();
    return texts;
}

} // namespace

// The disambiguation and the plural count are ignored, so a request is matched on context and
// source alone. Every disambiguated variant and every plural form of one source gets the same
// answer.
QString QtTextsIndonesian::translate(const char* context, const char* sourceText, const char*, int) const
{
    // A null context or source leaves no key to build, so it gets no answer and is never read.
    if (!context || !sourceText)
        return {};
    // The paper size list names some forty envelopes "Envelope <size>".
    static constexpr char envelope[] = "Envelope ";
    // Envelope sizes are handled by rule before the table. The source must start with the nine
    // characters "Envelope " (sizeof also counts the terminating zero, hence the minus one), and
    // whatever follows is kept as it is: "Envelope C5" becomes "Amplop C5". The rule applies only
    // when the context is QPageSize; an envelope text asked by any other class goes to the table.
    if (qstrcmp(context, "QPageSize") == 0 && qstrncmp(sourceText, envelope, sizeof envelope - 1) == 0)
        return QStringLiteral("Amplop ") + QString::fromUtf8(sourceText + sizeof envelope - 1);
    // QHash::value gives an empty QString for a key the table lacks, which is the no-answer
    // result. The context counts: "Cancel" from QPlatformTheme and "Cancel" from QProgressDialog
    // are separate rows, and "Cancel" asked by any other class gets nothing.
    return table().value(key(context, sourceText));
}

// Order matters. The table goes on first and the catalogue after it, because Qt asks the most
// recently installed translator first. The catalogue therefore wins wherever it has a text, and
// the table answers the rest.
void QtTextsIndonesian::install()
{
    // Both translators are parented to the application object, so they live until it is destroyed.
    QCoreApplication* app = QCoreApplication::instance();
    // The table needs no file to load, so it is installed unconditionally.
    QCoreApplication::installTranslator(new QtTextsIndonesian(app));
    // Installed last, so asked first.
    auto* catalogue = new QTranslator(app);
    // load looks for a qtbase_id file in Qt's translations folder. When that file is missing or
    // unreadable, the translator is deleted instead of installed, and the table answers alone.
    if (catalogue->load(QStringLiteral("qtbase_id"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(catalogue);
    else
        delete catalogue;
}
