#include "app/MainMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {
QMenu* menu(QMenuBar* bar, const QString& caption, const QString& name)
{
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(name);
    return m;
}

QMenu* submenu(QMenu* parent, const QString& caption, const QString& name)
{
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(name);
    return m;
}
} // namespace

MainMenus::MainMenus(QMenuBar* bar)
{
    m_doc = menu(bar, QStringLiteral("DOC"), QStringLiteral("xsspcp"));
    add(m_doc, QStringLiteral("Baru"), QStringLiteral("F2"), QStringLiteral("xBaru"));
    add(m_doc, QStringLiteral("Edit"), {}, QStringLiteral("xEdit"));
    add(m_doc, QStringLiteral("Undo"), QStringLiteral("Ctrl+Z"), QStringLiteral("xUndo"));
    add(m_doc, QStringLiteral("Simpan"), QStringLiteral("F3"), QStringLiteral("xSimpan"));
    add(m_doc, QStringLiteral("Batal/Bentuk EDIFACT"), QStringLiteral("F4"), QStringLiteral("xEdifact"));
    add(m_doc, QStringLiteral("Copy"), {}, QStringLiteral("xtoolCopy"));
    add(m_doc, QStringLiteral("Pencarian"), QStringLiteral("F5"), QStringLiteral("xdaftar"));
    add(m_doc, QStringLiteral("Print"), QStringLiteral("F6"), QStringLiteral("xPrint"));
    add(m_doc, QStringLiteral("Rekap"), QStringLiteral("F7"), QStringLiteral("xRekap"));
    add(m_doc, QStringLiteral("Respon"), QStringLiteral("F8"), QStringLiteral("xRespon"));
    add(m_doc, QStringLiteral("Keluar"), QStringLiteral("F9"), QStringLiteral("xKeluar"));

    QMenu* file = menu(bar, QStringLiteral("&File"), QStringLiteral("mfile"));
    QMenu* kpbc = submenu(file, QStringLiteral("&KPBC"), QStringLiteral("mkpbc"));
    add(kpbc, QStringLiteral("&SSPCP"), QStringLiteral("Ctrl+N"), QStringLiteral("msspcp"));
    add(kpbc, QStringLiteral("Penc&arian SSPCP"), QStringLiteral("Ctrl+A"), QStringLiteral("mcarisspcp"));
    file->addSeparator();
    add(file, QStringLiteral("&Exit"), {}, QStringLiteral("mexit"));

    QMenu* edi = menu(bar, QStringLiteral("&Edi"), QStringLiteral("medi"));
    add(edi, QStringLiteral("&Edifact"), QStringLiteral("Ctrl+E"), QStringLiteral("medifact"));
    add(edi, QStringLiteral("&Komunikasi"), QStringLiteral("Ctrl+K"), QStringLiteral("mconnection"));
    add(edi, QStringLiteral("ENVOX"), QStringLiteral("Ctrl+L"), QStringLiteral("menvox"));

    QMenu* option = menu(bar, QStringLiteral("&Option"), QStringLiteral("moption"));
    add(option, QStringLiteral("Se&tting Pabeka"), QStringLiteral("Ctrl+T"), QStringLiteral("mpreference"));
    add(option, QStringLiteral("Setting Group"), {}, QStringLiteral("Dok_dasar"));
    QMenu* data = submenu(option, QStringLiteral("Data"), QStringLiteral("mdata"));
    add(data, QStringLiteral("Data K&PBC"), QStringLiteral("Ctrl+P"), QStringLiteral("mdata_kpbc"));
    add(data, QStringLiteral("Data &Importir"), QStringLiteral("Ctrl+I"), QStringLiteral("mdata_importir"));
    QMenu* maintenance = submenu(option, QStringLiteral("Maintenance"), QStringLiteral("mmaintenance"));
    add(maintenance, QStringLiteral("&Backup"), QStringLiteral("Ctrl+B"), QStringLiteral("mbackup"));
    add(maintenance, QStringLiteral("&Restore"), QStringLiteral("Ctrl+R"), QStringLiteral("mrestore"));
    add(maintenance, QStringLiteral("&Delete"), QStringLiteral("Ctrl+D"), QStringLiteral("mdelete"));
    add(maintenance, QStringLiteral("Imp&or Data"), QStringLiteral("Ctrl+O"), QStringLiteral("mimpor"));
    add(maintenance, QStringLiteral("Ekspor &Flat"), QStringLiteral("Ctrl+F"), QStringLiteral("mekspor"));
    add(maintenance, QStringLiteral("Co&mpact && Repair DB"), QStringLiteral("Ctrl+M"), QStringLiteral("mcompact"));
    add(option, QStringLiteral("Pen&gguna"), QStringLiteral("Ctrl+G"), QStringLiteral("user_list"));

    QMenu* help = menu(bar, QStringLiteral("&Help"), QStringLiteral("mhelp"));
    add(help, QStringLiteral("&About"), {}, QStringLiteral("mabout"));

    m_main = {file, edi, option, help};
}

QAction* MainMenus::add(QMenu* menu, const QString& caption, const QString& shortcut, const QString& name)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(QKeySequence(shortcut));
    m_items.insert(name, a);
    return a;
}

QList<QPair<QString, bool>> MainMenus::editStateItems()
{
    return {{QStringLiteral("xBaru"), false},  {QStringLiteral("xEdit"), false},    {QStringLiteral("xUndo"), true},
            {QStringLiteral("xSimpan"), true}, {QStringLiteral("xEdifact"), false}, {QStringLiteral("xdaftar"), false},
            {QStringLiteral("xPrint"), false}, {QStringLiteral("xRekap"), false},   {QStringLiteral("xRespon"), false},
            {QStringLiteral("xKeluar"), false}};
}
