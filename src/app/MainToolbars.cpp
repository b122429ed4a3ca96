/*
 * Builds the main window's three toolbars from fixed entry lists, gives their buttons pictures
 * from the style at one size, and docks them in the window. Each entry carries a key, a caption, a
 * tooltip, a kind and an optional command. The keys tie entries to the pictures set by setIcons
 * and to the drop-downs hung on the main bar, so a key used there has to match an entry's key on
 * the same bar. The same key can appear on two bars ("edifact", "exit"), because each bar is
 * looked up on its own.
 */
#include "app/MainToolbars.h"

#include "app/KeyedToolBar.h"

#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <QStyle>

namespace {
using Entry = KeyedToolBar::Entry;

// With no tooltip given, the caption is used for it: button(Command::OpenSlips, "sspcp", "SSPCP")
// gives caption and tooltip "SSPCP".
Entry button(Command command, const char* key, const char* caption, const char* toolTip = nullptr)
{
    const QString text = QString::fromUtf8(caption);
    return {QString::fromUtf8(key), text, toolTip ? QString::fromUtf8(toolTip) : text, Entry::Button, command};
}

// A separator runs no command. It keeps its key only when one is given, as "Batal" is below; the
// others pass the default.
Entry separator(const char* key = "")
{
    return {QString::fromUtf8(key), {}, {}, Entry::Separator, std::nullopt};
}

// Every picture of a bar has this size.
constexpr int iconSide = 24;

// The pictures are our own choice; they come from the style so every platform theme has them.
// The style's pictures come in whatever sizes the theme has (16, 32, 48 pixels...) and a toolbar
// never enlarges a small one, so each is drawn once at the bar's size.
void setIcons(KeyedToolBar* bar, const QList<QPair<const char*, QStyle::StandardPixmap>>& icons)
{
    // The same size goes to the bar, so its buttons are laid out for 24×24 pictures.
    const QSize side(iconSide, iconSide);
    bar->setIconSize(side);
    // A key the bar does not hold is passed over without a picture.
    for (const auto& [key, pixmap] : icons)
        if (QAction* a = bar->action(QString::fromUtf8(key))) {
            // pixmap(side) can return a smaller picture when the theme has none that large; that
            // one is scaled up here.
            QPixmap picture = bar->style()->standardIcon(pixmap).pixmap(side);
            if (picture.size() != side)
                picture = picture.scaled(side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            a->setIcon(QIcon(picture));
        }
}
} // namespace

MainToolbars::MainToolbars(QMainWindow* window)
{
    // Every main button is followed by a separator. PayerData and Settings each run from a button
    // here and again from an entry in the drop-downs added below.
    m_main = new KeyedToolBar(
        QStringLiteral("Toolbar1"),
        {button(Command::OpenSlips, "sspcp", "SSPCP"), separator(),
         button(Command::EdifactMessages, "edifact", "EDIFACT"), separator(),
         button(Command::Communication, "connection", "KOMUNIKASI", "Pengiriman EDIFACT dan Penerimaan Respon"),
         separator(), button(Command::PayerData, "data_importir", "Data", "Nama KPBC yang Terdaftar"), separator(),
         button(Command::Users, "user", "Pengguna Pabeka Client"), separator(),
         button(Command::Restore, "maintenance", "Backup dan Restore Database"), separator(),
         button(Command::Settings, "preference", "Setting Pabeka Client"), separator(),
         button(Command::About, "about", "Informasi Pabeka 6.0"), separator(),
         button(Command::ExitProgram, "exit", "Keluar"), separator()},
        window);
    setIcons(m_main, {{"sspcp", QStyle::SP_FileIcon},
                      {"edifact", QStyle::SP_DialogApplyButton},
                      {"connection", QStyle::SP_DriveNetIcon},
                      {"data_importir", QStyle::SP_DirIcon},
                      {"user", QStyle::SP_DirHomeIcon},
                      {"maintenance", QStyle::SP_DriveHDIcon},
                      {"preference", QStyle::SP_FileDialogDetailedView},
                      {"about", QStyle::SP_MessageBoxInformation},
                      {"exit", QStyle::SP_DialogCloseButton}});
    // The drop-down is attached to the button with key "data_importir", so that key must stay on
    // the main bar.
    m_dataMenu = m_main->addDropDown(QStringLiteral("data_importir"),
                                     {button(Command::OfficeData, "mdata_kpbc", "Data KPBC"),
                                      button(Command::PayerData, "mdata_importir", "Data Importir/Exportir")});
    // The drop-down's "Pabeka" entry reuses the key "preference" and the Settings command of the
    // button it hangs from.
    m_preferenceMenu =
        m_main->addDropDown(QStringLiteral("preference"), {button(Command::Settings, "preference", "Pabeka"),
                                                           button(Command::DocumentGroups, "group", "Dokumen Dasar")});

    // Like the main bar, the record bar is built unparented to any area and is docked at the end.
    m_record =
        new KeyedToolBar(QStringLiteral("Toolbar2"),
                         {button(Command::NewSlip, "new", "Baru", "[F2] SSPCP Baru"),
                          button(Command::EditSlip, "edit", "Edit", "edit sspcp"),
                          button(Command::UndoSlip, "undo", "Undo", "Undo"),
                          button(Command::SaveSlip, "save", "Simpan", "[F3] Simpan SSPCP"),
                          {QStringLiteral("Copy"), QStringLiteral("Copy"), {}, Entry::Button, Command::CopySlip},
                          button(Command::BuildOrCancelSlip, "edifact", "EdiFact", "[F4] Batal/Bentuk EdiFact"),
                          // Kept as a separator so the cancel-only command is never clicked;
                          // cancelling goes through the EdiFact button.
                          separator("Batal"),
                          button(Command::SearchSlips, "list", "Cari", "[F5] Pencarian SSPCP"),
                          separator(),
                          button(Command::PrintSlip, "print", "Cetak", "[F6] Print SSPCP"),
                          separator(),
                          {QStringLiteral("preprint"), QStringLiteral("PrePrint [F10]"),
                           QStringLiteral("Preprint Dokumen SSPCP yang Tampil"), Entry::Hidden, Command::PreprintSlip},
                          button(Command::RecapSlip, "rekap", "Rekap", "[F7] Rekap SSPCP"),
                          separator(),
                          button(Command::SlipResponses, "respon", "Respon", "[F8] Respon SSPCP "),
                          button(Command::ImportSlipFile, "import_file", "Import File", "Import Dokumen SSPCP"),
                          button(Command::ExportSlipFile, "export_file", "Export File", "Export Dokumen SSPCP"),
                          separator(),
                          button(Command::LeaveSlips, "exit", "Keluar", "[F9] Keluar"),
                          separator()},
                         window);
    // "edifact" and "exit" are also keys on the main bar, and their pictures are set again here
    // for the record bar's own entries.
    setIcons(m_record, {{"new", QStyle::SP_FileIcon},
                        {"edit", QStyle::SP_FileDialogContentsView},
                        {"undo", QStyle::SP_ArrowBack},
                        {"save", QStyle::SP_DialogSaveButton},
                        {"Copy", QStyle::SP_FileLinkIcon},
                        {"edifact", QStyle::SP_DialogApplyButton},
                        {"list", QStyle::SP_FileDialogListView},
                        {"print", QStyle::SP_FileDialogDetailedView},
                        {"preprint", QStyle::SP_FileDialogDetailedView},
                        {"rekap", QStyle::SP_FileDialogInfoView},
                        {"respon", QStyle::SP_MessageBoxQuestion},
                        {"import_file", QStyle::SP_ArrowDown},
                        {"export_file", QStyle::SP_ArrowUp},
                        {"exit", QStyle::SP_DialogCloseButton}});

    // "List" has nothing to do.
    m_navigation = new KeyedToolBar(
        QStringLiteral("tbNavigasi"),
        {{QStringLiteral("Top"), {}, QStringLiteral("Menuju data pertama"), Entry::Button, Command::FirstSlip},
         {QStringLiteral("Prev"), {}, QStringLiteral("Menuju data sebelumnya"), Entry::Button, Command::PreviousSlip},
         {QStringLiteral("Next"), {}, QStringLiteral("Menuju data berikutnya"), Entry::Button, Command::NextSlip},
         {QStringLiteral("Bottom"), {}, QStringLiteral("Menuju data terakhir"), Entry::Button, Command::LastSlip},
         {QStringLiteral("List"), {}, QStringLiteral("Tampilkan dan mencari data"), Entry::Button, std::nullopt}},
        window);
    // The bar is docked in the left area below, so it runs top to bottom.
    m_navigation->setOrientation(Qt::Vertical);
    // The navigation entries have empty captions, so only their pictures are shown.
    m_navigation->setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIcons(m_navigation, {{"Top", QStyle::SP_MediaSkipBackward},
                            {"Prev", QStyle::SP_MediaSeekBackward},
                            {"Next", QStyle::SP_MediaSeekForward},
                            {"Bottom", QStyle::SP_MediaSkipForward},
                            {"List", QStyle::SP_FileDialogListView}});

    // Both bars go to the top area in this order, main first, then record.
    window->addToolBar(Qt::TopToolBarArea, m_main);
    window->addToolBar(Qt::TopToolBarArea, m_record);
    window->addToolBar(Qt::LeftToolBarArea, m_navigation);
}
