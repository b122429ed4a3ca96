#include "app/AppCommands.h"

#include "app/MainWindow.h"

#include <QKeySequence>

namespace {
using Trigger = AppCommand::Trigger;
using Editing = AppCommand::Editing;
using Run = std::function<void(MainWindow&, Trigger)>;

// A command that does the same whatever started it.
Run always(void (MainWindow::*open)())
{
    return [open](MainWindow& w, Trigger) { (w.*open)(); };
}

// A slip-mode command of the entry form; the record toolbar's buttons end with the common ending.
Run slipCommand(Command command)
{
    return [command](MainWindow& w, Trigger t) { w.runEntryFormCommand(command, t == Trigger::RecordToolbar); };
}

Run maintenanceTab(int tab)
{
    return [tab](MainWindow& w, Trigger) { w.showMaintenanceWindow(tab); };
}

AppCommand mainCommand(Command id, const char* name, const char* menu, const char* caption, const char* shortcut,
                       Run run)
{
    AppCommand c;
    c.id = id;
    c.name = QString::fromLatin1(name);
    c.menu = QString::fromLatin1(menu);
    c.caption = QString::fromUtf8(caption);
    c.shortcut = QString::fromLatin1(shortcut);
    c.run = std::move(run);
    return c;
}

// A command of slip mode; without a caption it has no DOC item and only its button runs it.
AppCommand slipRow(Command id, const char* name, const char* caption, const char* shortcut, Editing editing, Run run)
{
    AppCommand c;
    c.id = id;
    if (caption) {
        c.name = QString::fromLatin1(name);
        c.menu = QStringLiteral("xsspcp");
        c.caption = QString::fromUtf8(caption);
    }
    c.shortcut = QString::fromLatin1(shortcut);
    c.editing = editing;
    c.run = std::move(run);
    return c;
}

// A button of the navigation bar: moves the active record window.
AppCommand navigationRow(Command id, const char* key, const char* shortcut)
{
    AppCommand c;
    c.id = id;
    c.shortcut = QString::fromLatin1(shortcut);
    c.navigationKey = QString::fromLatin1(key);
    const QString k = c.navigationKey;
    c.run = [k](MainWindow& w, Trigger) { w.Navigate(k); };
    return c;
}

AppCommand separated(AppCommand c)
{
    c.separatorBefore = true;
    return c;
}

QList<AppCommand> makeTable()
{
    QList<AppCommand> rows{
        // --- slip mode: the DOC menu and the record toolbar ---
        // Edit, Undo and Copy do from the DOC menu (and so from their keys) what their buttons do.
        slipRow(Command::NewSlip, "xBaru", "Baru", "F2", Editing::WhileBrowsing, slipCommand(Command::NewSlip)),
        slipRow(Command::EditSlip, "xEdit", "Edit", "F11", Editing::WhileBrowsing, slipCommand(Command::EditSlip)),
        slipRow(Command::UndoSlip, "xUndo", "Undo", "Ctrl+Z", Editing::WhileEditing, slipCommand(Command::UndoSlip)),
        slipRow(Command::SaveSlip, "xSimpan", "Simpan", "F3", Editing::WhileEditing, slipCommand(Command::SaveSlip)),
        // Refused quietly, as the key is simply off while a slip is being edited.
        [] {
            AppCommand c = slipRow(Command::BuildOrCancelSlip, "xEdifact", "Batal/Bentuk EDIFACT", "F4",
                                   Editing::WhileBrowsing, slipCommand(Command::BuildOrCancelSlip));
            c.quietRefusal = true;
            return c;
        }(),
        slipRow(Command::CopySlip, "xtoolCopy", "Copy", "F12", Editing::WhileBrowsing, slipCommand(Command::CopySlip)),
        slipRow(Command::SearchSlips, "xdaftar", "Pencarian", "F5", Editing::WhileBrowsing,
                [](MainWindow& w, Trigger t) {
                    w.showSearchWindow();
                    if (t == Trigger::RecordToolbar)
                        w.slipCommonEnding();
                }),
        slipRow(Command::PrintSlip, "xPrint", "Print", "F6", Editing::WhileBrowsing, slipCommand(Command::PrintSlip)),
        // The record toolbar keeps its preprint entry hidden; the DOC item is the way to the form.
        slipRow(Command::PreprintSlip, "xPreprint", "Print Formulir", "Shift+F6", Editing::WhileBrowsing,
                slipCommand(Command::PreprintSlip)),
        slipRow(Command::RecapSlip, "xRekap", "Rekap", "F7", Editing::WhileBrowsing, slipCommand(Command::RecapSlip)),
        slipRow(Command::SlipResponses, "xRespon", "Respon", "F8", Editing::WhileBrowsing,
                slipCommand(Command::SlipResponses)),
        // Import and export files of the record toolbar are placeholders of the form: only the common ending.
        slipRow(Command::ImportSlipFile, nullptr, nullptr, "", Editing::WhileBrowsing,
                [](MainWindow& w, Trigger) { w.slipCommonEnding(); }),
        slipRow(Command::ExportSlipFile, nullptr, nullptr, "", Editing::WhileBrowsing,
                [](MainWindow& w, Trigger) { w.slipCommonEnding(); }),
        slipRow(Command::LeaveSlips, "xKeluar", "Keluar", "F9", Editing::WhileBrowsing,
                [](MainWindow& w, Trigger t) {
                    if (t == Trigger::RecordToolbar)
                        w.endSlipRecord();
                    w.leaveSlipMode(t == Trigger::RecordToolbar);
                }),
        // The navigation bar; "List" has nothing to do and so no command.
        navigationRow(Command::FirstSlip, "Top", "Ctrl+Home"),
        navigationRow(Command::PreviousSlip, "Prev", "Ctrl+PgUp"),
        navigationRow(Command::NextSlip, "Next", "Ctrl+PgDown"),
        navigationRow(Command::LastSlip, "Bottom", "Ctrl+End"),

        // --- main mode: &File, &Edi, &Option, &Help and the main toolbar ---
        mainCommand(Command::OpenSlips, "msspcp", "mkpbc", "&SSPCP", "Ctrl+N", always(&MainWindow::openEntryForm)),
        mainCommand(Command::OpenSlipSearch, "mcarisspcp", "mkpbc", "Penc&arian SSPCP", "Ctrl+A",
                    [](MainWindow& w, Trigger) {
                        w.openEntryForm();
                        w.runCommand(Command::SearchSlips, Trigger::Menu);
                    }),
        separated(mainCommand(Command::ExitProgram, "mexit", "mfile", "&Exit", "Ctrl+Q",
                              [](MainWindow& w, Trigger) { w.close(); })),
        mainCommand(Command::EdifactMessages, "medifact", "medi", "&Edifact", "Ctrl+E",
                    always(&MainWindow::showEdifactWindow)),
        mainCommand(Command::Communication, "mconnection", "medi", "&Komunikasi", "Ctrl+K",
                    always(&MainWindow::showCommunicationWindow)),
        mainCommand(Command::Translator, "menvox", "medi", "ENVOX", "Ctrl+L", always(&MainWindow::startTranslator)),
        mainCommand(Command::Settings, "mpreference", "moption", "Se&tting Pabeka", "Ctrl+T",
                    always(&MainWindow::showSettingsWindow)),
        mainCommand(Command::DocumentGroups, "Dok_dasar", "moption", "Setting Group", "Ctrl+Shift+T",
                    always(&MainWindow::showGroupsWindow)),
        mainCommand(Command::OfficeData, "mdata_kpbc", "mdata", "Data K&PBC", "Ctrl+P",
                    always(&MainWindow::showKpbcWindow)),
        mainCommand(Command::PayerData, "mdata_importir", "mdata", "Data &Importir", "Ctrl+I",
                    always(&MainWindow::showImporterWindow)),
        mainCommand(Command::Backup, "mbackup", "mmaintenance", "&Backup", "Ctrl+B", maintenanceTab(1)),
        mainCommand(Command::Restore, "mrestore", "mmaintenance", "&Restore", "Ctrl+R", maintenanceTab(0)),
        mainCommand(Command::DeleteSlips, "mdelete", "mmaintenance", "&Delete", "Ctrl+D", maintenanceTab(2)),
        mainCommand(Command::ImportData, "mimpor", "mmaintenance", "Imp&or Data", "Ctrl+O", maintenanceTab(3)),
        mainCommand(Command::ExportFlat, "mekspor", "mmaintenance", "Ekspor &Flat", "Ctrl+F", maintenanceTab(4)),
        mainCommand(Command::Compact, "mcompact", "mmaintenance", "Co&mpact && Repair DB", "Ctrl+M",
                    always(&MainWindow::compactDatabase)),
        mainCommand(Command::Users, "user_list", "moption", "Pen&gguna", "Ctrl+G",
                    always(&MainWindow::showUsersWindow)),
        mainCommand(Command::AuditLog, "maudit", "moption", "Log A&udit", "Ctrl+U",
                    always(&MainWindow::showAuditWindow)),
        mainCommand(Command::About, "mabout", "mhelp", "&About", "Ctrl+H", always(&MainWindow::showAbout)),
    };
    return rows;
}
} // namespace

namespace AppCommands {

const QList<AppMenu>& menus()
{
    // The order of the bar and of each menu's submenus; a submenu stands where its first item would.
    static const QList<AppMenu> list{
        // The mnemonic opens DOC from the keyboard; the caption still reads "DOC".
        {QStringLiteral("xsspcp"), {}, QStringLiteral("&DOC")},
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

const AppCommand& row(Command command)
{
    for (const AppCommand& c : all())
        if (c.id == command)
            return c;
    qFatal("command %s has no row in the command table", qPrintable(Commands::name(command)));
}

const AppCommand* byName(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    for (const AppCommand& c : all())
        if (c.name == name)
            return &c;
    return nullptr;
}

QString toolTipWithKey(const QString& toolTip, const QString& shortcut)
{
    if (shortcut.isEmpty())
        return toolTip;
    const QString key = QKeySequence(shortcut).toString(QKeySequence::NativeText);
    const QString tag = QLatin1Char('[') + key + QLatin1Char(']');
    if (toolTip.contains(tag))
        return toolTip;
    return toolTip.isEmpty() ? tag : tag + QLatin1Char(' ') + toolTip;
}

} // namespace AppCommands
