#include "app/AppCommands.h"

#include "app/MainWindow.h"

namespace {
using Trigger = AppCommand::Trigger;
using GuardBar = AppCommand::GuardBar;
using Editing = AppCommand::Editing;
using Run = std::function<void(MainWindow&, Trigger)>;

// A command that does the same whatever started it.
Run always(void (MainWindow::*open)())
{
    return [open](MainWindow& w, Trigger) { (w.*open)(); };
}

// A slip-mode command of the entry form; the record toolbar's buttons end with the common ending.
Run slipCommand(const char* command)
{
    return [command](MainWindow& w, Trigger t) {
        w.runEntryFormCommand(QString::fromLatin1(command), t == Trigger::RecordToolbar);
    };
}

// A DOC item that only mirrors its toolbar button: the item itself does nothing.
Run buttonOnly(const char* command)
{
    return [command](MainWindow& w, Trigger t) {
        if (t == Trigger::RecordToolbar)
            w.runEntryFormCommand(QString::fromLatin1(command), true);
    };
}

Run maintenanceTab(int tab)
{
    return [tab](MainWindow& w, Trigger) { w.showMaintenanceWindow(tab); };
}

AppCommand mainCommand(const char* name, const char* menu, const char* caption, const char* shortcut,
                       QStringList mainKeys, const char* guardKey, Run run)
{
    AppCommand c;
    c.name = QString::fromLatin1(name);
    c.menu = QString::fromLatin1(menu);
    c.caption = QString::fromUtf8(caption);
    c.shortcut = QString::fromLatin1(shortcut);
    c.mainKeys = std::move(mainKeys);
    if (guardKey && *guardKey) {
        c.guardBar = GuardBar::Main;
        c.guardKey = QString::fromLatin1(guardKey);
    }
    c.run = std::move(run);
    return c;
}

AppCommand slipRow(const char* name, const char* caption, const char* shortcut, const char* recordKey, Editing editing,
                   Run run, const char* guardKey = nullptr)
{
    AppCommand c;
    c.name = QString::fromLatin1(name);
    if (caption) {
        c.menu = QStringLiteral("xsspcp");
        c.caption = QString::fromUtf8(caption);
    }
    c.shortcut = QString::fromLatin1(shortcut);
    c.recordKey = QString::fromLatin1(recordKey);
    if (guardKey) {
        c.guardBar = GuardBar::Record;
        c.guardKey = QString::fromLatin1(guardKey);
    }
    c.editing = editing;
    c.run = std::move(run);
    return c;
}

AppCommand separated(AppCommand c)
{
    c.separatorBefore = true;
    return c;
}

QList<AppCommand> makeTable()
{
    const QStringList none;
    QList<AppCommand> rows{
        // --- slip mode: the DOC menu and the record toolbar ---
        slipRow("xBaru", "Baru", "F2", "new", Editing::WhileBrowsing, slipCommand("new"), "new"),
        slipRow("xEdit", "Edit", "", "edit", Editing::WhileBrowsing, buttonOnly("edit")),
        slipRow("xUndo", "Undo", "Ctrl+Z", "undo", Editing::WhileEditing, buttonOnly("undo")),
        slipRow("xSimpan", "Simpan", "F3", "save", Editing::WhileEditing, slipCommand("save")),
        // The DOC item refuses quietly: while editing the key is simply off.
        [] {
            AppCommand c = slipRow("xEdifact", "Batal/Bentuk EDIFACT", "F4", "edifact", Editing::WhileBrowsing,
                                   slipCommand("edifact"), "edifact");
            c.quietGuard = true;
            return c;
        }(),
        // The DOC item "Copy" does not follow the editing flag; its button does, as a row of its own.
        slipRow("xtoolCopy", "Copy", "", "", Editing::Ignored, Run{}),
        slipRow("Copy", nullptr, "", "Copy", Editing::WhileBrowsing, slipCommand("Copy")),
        slipRow(
            "xdaftar", "Pencarian", "F5", "list", Editing::WhileBrowsing,
            [](MainWindow& w, Trigger t) {
                w.showSearchWindow();
                if (t == Trigger::RecordToolbar)
                    w.slipCommonEnding();
            },
            "list"),
        slipRow("xPrint", "Print", "F6", "print", Editing::WhileBrowsing, slipCommand("print")),
        slipRow("preprint", nullptr, "", "preprint", Editing::WhileBrowsing, slipCommand("preprint")),
        slipRow("xRekap", "Rekap", "F7", "rekap", Editing::WhileBrowsing, slipCommand("rekap"), "rekap"),
        slipRow("xRespon", "Respon", "F8", "respon", Editing::WhileBrowsing, slipCommand("respon"), "respon"),
        // Import and export files of the record toolbar are placeholders of the form: only the common ending.
        slipRow("import_file", nullptr, "", "import_file", Editing::WhileBrowsing,
                [](MainWindow& w, Trigger) { w.slipCommonEnding(); }),
        slipRow("export_file", nullptr, "", "export_file", Editing::WhileBrowsing,
                [](MainWindow& w, Trigger) { w.slipCommonEnding(); }),
        slipRow("xKeluar", "Keluar", "F9", "exit", Editing::WhileBrowsing,
                [](MainWindow& w, Trigger t) {
                    if (t == Trigger::RecordToolbar)
                        w.runEntryFormCommand(QStringLiteral("end"), false);
                    w.leaveSlipMode(t == Trigger::RecordToolbar);
                }),

        // --- main mode: &File, &Edi, &Option, &Help and the main toolbar ---
        mainCommand("msspcp", "mkpbc", "&SSPCP", "Ctrl+N", {QStringLiteral("sspcp")}, nullptr,
                    always(&MainWindow::openEntryForm)),
        mainCommand("mcarisspcp", "mkpbc", "Penc&arian SSPCP", "Ctrl+A", none, nullptr,
                    [](MainWindow& w, Trigger) {
                        w.openEntryForm();
                        w.runMenuCommand(QStringLiteral("xdaftar"));
                    }),
        separated(mainCommand("mexit", "mfile", "&Exit", "", {QStringLiteral("exit")}, nullptr,
                              [](MainWindow& w, Trigger) { w.close(); })),
        mainCommand("medifact", "medi", "&Edifact", "Ctrl+E", {QStringLiteral("edifact")}, "edifact",
                    always(&MainWindow::showEdifactWindow)),
        mainCommand("mconnection", "medi", "&Komunikasi", "Ctrl+K", {QStringLiteral("connection")}, "connection",
                    always(&MainWindow::showCommunicationWindow)),
        mainCommand("menvox", "medi", "ENVOX", "Ctrl+L", none, nullptr, always(&MainWindow::startTranslator)),
        mainCommand("mpreference", "moption", "Se&tting Pabeka", "Ctrl+T", {QStringLiteral("preference")}, "preference",
                    always(&MainWindow::showSettingsWindow)),
        mainCommand("Dok_dasar", "moption", "Setting Group", "", {QStringLiteral("group")}, nullptr,
                    always(&MainWindow::showGroupsWindow)),
        mainCommand("mdata_kpbc", "mdata", "Data K&PBC", "Ctrl+P", {QStringLiteral("mdata_kpbc")}, "data_importir",
                    always(&MainWindow::showKpbcWindow)),
        mainCommand("mdata_importir", "mdata", "Data &Importir", "Ctrl+I",
                    {QStringLiteral("data_importir"), QStringLiteral("mdata_importir")}, "data_importir",
                    always(&MainWindow::showImporterWindow)),
        mainCommand("mbackup", "mmaintenance", "&Backup", "Ctrl+B", none, "maintenance", maintenanceTab(1)),
        mainCommand("mrestore", "mmaintenance", "&Restore", "Ctrl+R", {QStringLiteral("maintenance")}, "maintenance",
                    maintenanceTab(0)),
        mainCommand("mdelete", "mmaintenance", "&Delete", "Ctrl+D", none, "maintenance", maintenanceTab(2)),
        mainCommand("mimpor", "mmaintenance", "Imp&or Data", "Ctrl+O", none, "maintenance", maintenanceTab(3)),
        mainCommand("mekspor", "mmaintenance", "Ekspor &Flat", "Ctrl+F", none, "maintenance", maintenanceTab(4)),
        mainCommand("mcompact", "mmaintenance", "Co&mpact && Repair DB", "Ctrl+M", none, "maintenance",
                    always(&MainWindow::compactDatabase)),
        mainCommand("user_list", "moption", "Pen&gguna", "Ctrl+G", {QStringLiteral("user")}, "user",
                    always(&MainWindow::showUsersWindow)),
        mainCommand("mabout", "mhelp", "&About", "", {QStringLiteral("about")}, nullptr,
                    always(&MainWindow::showAbout)),
    };
    return rows;
}
} // namespace

namespace AppCommands {

const QList<AppMenu>& menus()
{
    // The order of the bar and of each menu's submenus; a submenu stands where its first item would.
    static const QList<AppMenu> list{
        {QStringLiteral("xsspcp"), {}, QStringLiteral("DOC")},
        {QStringLiteral("mfile"), {}, QStringLiteral("&File")},
        {QStringLiteral("mkpbc"), QStringLiteral("mfile"), QStringLiteral("&KPBC")},
        {QStringLiteral("medi"), {}, QStringLiteral("&Edi")},
        {QStringLiteral("moption"), {}, QStringLiteral("&Option")},
        {QStringLiteral("mdata"), QStringLiteral("moption"), QStringLiteral("Data")},
        {QStringLiteral("mmaintenance"), QStringLiteral("moption"), QStringLiteral("Maintenance")},
        {QStringLiteral("mhelp"), {}, QStringLiteral("&Help")},
    };
    return list;
}

const QList<AppCommand>& all()
{
    static const QList<AppCommand> table = makeTable();
    return table;
}

const AppCommand* byName(const QString& name)
{
    for (const AppCommand& c : all())
        if (c.name == name)
            return &c;
    return nullptr;
}

const AppCommand* byMainKey(const QString& key)
{
    for (const AppCommand& c : all())
        if (c.mainKeys.contains(key))
            return &c;
    return nullptr;
}

const AppCommand* byRecordKey(const QString& key)
{
    for (const AppCommand& c : all())
        if (c.recordKey == key)
            return &c;
    return nullptr;
}

} // namespace AppCommands
