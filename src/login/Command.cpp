/*
 * Lists every Command and gives each one its own name as text. all() builds its list on the first
 * call, as a function-local static, and then hands every caller a reference to that same list.
 * Permissions::refused() walks this list, so its result follows the same order. name() uses an
 * exhaustive switch with no default, so an enumerator with no case here draws a -Wswitch warning.
 * A command missing from all() draws no such warning: adding a command means editing the enum,
 * this list and the switch together.
 */
#include "login/Command.h"

namespace Commands {

const QList<Command>& all()
{
    // Initialised once, on the first call; C++ makes that first initialisation thread-safe. The
    // entries follow the enum's declaration order, slip-mode commands first, then main-mode ones.
    static const QList<Command> list{
        Command::NewSlip,
        Command::EditSlip,
        Command::UndoSlip,
        Command::SaveSlip,
        Command::BuildOrCancelSlip,
        Command::CopySlip,
        Command::SearchSlips,
        Command::PrintSlip,
        Command::PreprintSlip,
        Command::RecapSlip,
        Command::SlipResponses,
        Command::ImportSlipFile,
        Command::ExportSlipFile,
        Command::LeaveSlips,
        Command::FirstSlip,
        Command::PreviousSlip,
        Command::NextSlip,
        Command::LastSlip,
        Command::OpenSlips,
        Command::OpenSlipSearch,
        Command::ExitProgram,
        Command::EdifactMessages,
        Command::Communication,
        Command::Translator,
        Command::Settings,
        Command::DocumentGroups,
        Command::OfficeData,
        Command::PayerData,
        Command::Backup,
        Command::Restore,
        Command::DeleteSlips,
        Command::ImportData,
        Command::ExportFlat,
        Command::Compact,
        Command::Users,
        Command::AuditLog,
        Command::About,
    };
    // The reference stays valid for the whole run of the program because the list is static.
    return list;
}

// Each name is spelled exactly as its enumerator, for example Command::BuildOrCancelSlip gives
// "BuildOrCancelSlip", so log lines and test rows can be matched back to the code.
QString name(Command command)
{
    // No default: a new command without a name here does not compile (-Wswitch).
    switch (command) {
    // The cases follow the same order as all(), so a missing one is easy to spot when the two are
    // compared.
    case Command::NewSlip:
        return QStringLiteral("NewSlip");
    case Command::EditSlip:
        return QStringLiteral("EditSlip");
    case Command::UndoSlip:
        return QStringLiteral("UndoSlip");
    case Command::SaveSlip:
        return QStringLiteral("SaveSlip");
    case Command::BuildOrCancelSlip:
        return QStringLiteral("BuildOrCancelSlip");
    case Command::CopySlip:
        return QStringLiteral("CopySlip");
    case Command::SearchSlips:
        return QStringLiteral("SearchSlips");
    case Command::PrintSlip:
        return QStringLiteral("PrintSlip");
    case Command::PreprintSlip:
        return QStringLiteral("PreprintSlip");
    case Command::RecapSlip:
        return QStringLiteral("RecapSlip");
    case Command::SlipResponses:
        return QStringLiteral("SlipResponses");
    case Command::ImportSlipFile:
        return QStringLiteral("ImportSlipFile");
    case Command::ExportSlipFile:
        return QStringLiteral("ExportSlipFile");
    case Command::LeaveSlips:
        return QStringLiteral("LeaveSlips");
    case Command::FirstSlip:
        return QStringLiteral("FirstSlip");
    case Command::PreviousSlip:
        return QStringLiteral("PreviousSlip");
    case Command::NextSlip:
        return QStringLiteral("NextSlip");
    case Command::LastSlip:
        return QStringLiteral("LastSlip");
    case Command::OpenSlips:
        return QStringLiteral("OpenSlips");
    case Command::OpenSlipSearch:
        return QStringLiteral("OpenSlipSearch");
    case Command::ExitProgram:
        return QStringLiteral("ExitProgram");
    case Command::EdifactMessages:
        return QStringLiteral("EdifactMessages");
    case Command::Communication:
        return QStringLiteral("Communication");
    case Command::Translator:
        return QStringLiteral("Translator");
    case Command::Settings:
        return QStringLiteral("Settings");
    case Command::DocumentGroups:
        return QStringLiteral("DocumentGroups");
    case Command::OfficeData:
        return QStringLiteral("OfficeData");
    case Command::PayerData:
        return QStringLiteral("PayerData");
    case Command::Backup:
        return QStringLiteral("Backup");
    case Command::Restore:
        return QStringLiteral("Restore");
    case Command::DeleteSlips:
        return QStringLiteral("DeleteSlips");
    case Command::ImportData:
        return QStringLiteral("ImportData");
    case Command::ExportFlat:
        return QStringLiteral("ExportFlat");
    case Command::Compact:
        return QStringLiteral("Compact");
    case Command::Users:
        return QStringLiteral("Users");
    case Command::AuditLog:
        return QStringLiteral("AuditLog");
    case Command::About:
        return QStringLiteral("About");
    }
    // Reached only for a value outside the enumerators, such as static_cast<Command>(999); the
    // caller then gets an empty string rather than a name.
    return {};
}

} // namespace Commands
