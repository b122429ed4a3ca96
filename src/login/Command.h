#pragma once
#include <QList>
#include <QString>

// Everything a user can ask the program to do, one id each. The main window's menu items,
// toolbar buttons and keys run these, and Permissions says which of them a user may run.
enum class Command {
    // Slip mode: the entry form, its DOC menu, the record toolbar and the navigation bar.
    NewSlip,
    EditSlip,
    UndoSlip,
    SaveSlip,
    BuildOrCancelSlip, // the shown slip's EDIFACT message: built when READY, cancelled when QUEUED
    CopySlip,
    SearchSlips,
    PrintSlip,
    PreprintSlip,
    RecapSlip,
    SlipResponses,
    ImportSlipFile,
    ExportSlipFile,
    LeaveSlips,
    FirstSlip,
    PreviousSlip,
    NextSlip,
    LastSlip,
    // Main mode: the menus &File, &Edi, &Option, &Help and the main toolbar.
    OpenSlips,
    OpenSlipSearch,
    ExitProgram,
    EdifactMessages, // the EDIFACT window: build and cancel the messages of many slips
    Communication,   // the communication run, resends and the responses it brings
    Translator,
    Settings,
    DocumentGroups,
    OfficeData,
    PayerData,
    Backup,
    Restore,
    DeleteSlips,
    ImportData,
    ExportFlat,
    Compact,
    Users,
    AuditLog, // who changed what: the audit trail's list
    About,
};

namespace Commands {
// Every command, in the order above.
const QList<Command>& all();
// The id's own name ("BuildOrCancelSlip"), for logs, messages to developers and test rows.
QString name(Command command);
} // namespace Commands
