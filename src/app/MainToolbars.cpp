#include "app/MainToolbars.h"

#include "app/KeyedToolBar.h"

#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

namespace {
using Entry = KeyedToolBar::Entry;

Entry button(const char* key, const char* caption, const char* toolTip = nullptr)
{
    const QString text = QString::fromUtf8(caption);
    return {QString::fromUtf8(key), text, toolTip ? QString::fromUtf8(toolTip) : text, Entry::Button};
}

Entry separator(const char* key = "")
{
    return {QString::fromUtf8(key), {}, {}, Entry::Separator};
}

// Every picture of a bar has this size.
constexpr int iconSide = 24;

// The pictures are our own choice; they come from the style so every platform theme has them.
// The style's pictures come in whatever sizes the theme has (16, 32, 48 pixels...) and a toolbar
// never enlarges a small one, so each is drawn once at the bar's size.
void setIcons(KeyedToolBar* bar, const QList<QPair<const char*, QStyle::StandardPixmap>>& icons)
{
    const QSize side(iconSide, iconSide);
    bar->setIconSize(side);
    for (const auto& [key, pixmap] : icons)
        if (QAction* a = bar->action(QString::fromUtf8(key))) {
            QPixmap picture = bar->style()->standardIcon(pixmap).pixmap(side);
            if (picture.size() != side)
                picture = picture.scaled(side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            a->setIcon(QIcon(picture));
        }
}
} // namespace

MainToolbars::MainToolbars(QMainWindow* window)
{
    m_main = new KeyedToolBar(
        QStringLiteral("Toolbar1"),
        {button("sspcp", "SSPCP"), separator(), button("edifact", "EDIFACT"), separator(),
         button("connection", "KOMUNIKASI", "Pengiriman EDIFACT dan Penerimaan Respon"), separator(),
         button("data_importir", "Data", "Nama KPBC yang Terdaftar"), separator(),
         button("user", "Pengguna Pabeka Client"), separator(), button("maintenance", "Backup dan Restore Database"),
         separator(), button("preference", "Setting Pabeka Client"), separator(),
         button("about", "Informasi Pabeka 6.0"), separator(), button("exit", "Keluar"), separator()},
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
    m_dataMenu = addDropDown("data_importir", "Data KPBC", "mdata_kpbc", "Data Importir/Exportir", "mdata_importir");
    m_preferenceMenu = addDropDown("preference", "Pabeka", "preference", "Dokumen Dasar", "group");

    m_record = new KeyedToolBar(QStringLiteral("Toolbar2"),
                                {button("new", "Baru", "[F2] SSPCP Baru"),
                                 button("edit", "Edit", "edit sspcp"),
                                 button("undo", "Undo", "Undo"),
                                 button("save", "Simpan", "[F3] Simpan SSPCP"),
                                 {QStringLiteral("Copy"), QStringLiteral("Copy"), {}, Entry::Button},
                                 button("edifact", "EdiFact", "[F4] Batal/Bentuk EdiFact"),
                                 // Kept as a separator so the cancel-only command is never clicked;
                                 // cancelling goes through the EdiFact button.
                                 separator("Batal"),
                                 button("list", "Cari", "[F5] Pencarian SSPCP"),
                                 separator(),
                                 button("print", "Cetak", "[F6] Print SSPCP"),
                                 separator(),
                                 {QStringLiteral("preprint"), QStringLiteral("PrePrint [F10]"),
                                  QStringLiteral("Preprint Dokumen SSPCP yang Tampil"), Entry::Hidden},
                                 button("rekap", "Rekap", "[F7] Rekap SSPCP"),
                                 separator(),
                                 button("respon", "Respon", "[F8] Respon SSPCP "),
                                 button("import_file", "Import File", "Import Dokumen SSPCP"),
                                 button("export_file", "Export File", "Export Dokumen SSPCP"),
                                 separator(),
                                 button("exit", "Keluar", "[F9] Keluar"),
                                 separator()},
                                window);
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

    m_navigation = new KeyedToolBar(QStringLiteral("tbNavigasi"),
                                    {{QStringLiteral("Top"), {}, QStringLiteral("Menuju data pertama")},
                                     {QStringLiteral("Prev"), {}, QStringLiteral("Menuju data sebelumnya")},
                                     {QStringLiteral("Next"), {}, QStringLiteral("Menuju data berikutnya")},
                                     {QStringLiteral("Bottom"), {}, QStringLiteral("Menuju data terakhir")},
                                     {QStringLiteral("List"), {}, QStringLiteral("Tampilkan dan mencari data")}},
                                    window);
    m_navigation->setOrientation(Qt::Vertical);
    m_navigation->setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIcons(m_navigation, {{"Top", QStyle::SP_MediaSkipBackward},
                            {"Prev", QStyle::SP_MediaSeekBackward},
                            {"Next", QStyle::SP_MediaSeekForward},
                            {"Bottom", QStyle::SP_MediaSkipForward},
                            {"List", QStyle::SP_FileDialogListView}});

    window->addToolBar(Qt::TopToolBarArea, m_main);
    window->addToolBar(Qt::TopToolBarArea, m_record);
    window->addToolBar(Qt::LeftToolBarArea, m_navigation);
}

QMenu* MainToolbars::addDropDown(const char* buttonKey, const char* firstCaption, const char* firstKey,
                                 const char* secondCaption, const char* secondKey)
{
    QAction* owner = m_main->action(QString::fromUtf8(buttonKey));
    auto* menu = new QMenu(m_main);
    menu->setObjectName(QString::fromUtf8(buttonKey) + QStringLiteral("_menu"));
    menu->addAction(QString::fromUtf8(firstCaption))->setObjectName(QString::fromUtf8(firstKey));
    menu->addAction(QString::fromUtf8(secondCaption))->setObjectName(QString::fromUtf8(secondKey));
    owner->setMenu(menu);
    if (auto* tool = qobject_cast<QToolButton*>(m_main->widgetForAction(owner)))
        tool->setPopupMode(QToolButton::MenuButtonPopup);
    return menu;
}
