#include "login/Permissions.h"

namespace {
bool is(const QString& division, QLatin1String name)
{
    return division.trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

// A Checker reads, prints and corrects what the Makers entered, and sends it on. A copy is a new
// slip, so who may not start one may not copy one either; whoever may start editing a slip may
// also undo, the only way to leave it unsaved. Recaps go with the preprinted form: the
// Administrator's. The document codes decide what every slip may carry, so they go with the
// settings. Who changed what is the Administrator's to read.
const QList<Command>& checkerRefuses()
{
    static const QList<Command> list{
        Command::NewSlip,        Command::CopySlip,   Command::PreprintSlip, Command::RecapSlip, Command::Settings,
        Command::DocumentGroups, Command::OfficeData, Command::PayerData,    Command::Users,     Command::AuditLog};
    return list;
}

// A Maker enters and saves slips and prints them. No EDIFACT message is built or cancelled by a
// Maker, from the EDIFACT window or from the entry form, and nothing is sent or received.
const QList<Command>& makerRefuses()
{
    static const QList<Command> list{Command::BuildOrCancelSlip,
                                     Command::CopySlip,
                                     Command::PreprintSlip,
                                     Command::RecapSlip,
                                     Command::SlipResponses,
                                     Command::ImportSlipFile,
                                     Command::EdifactMessages,
                                     Command::Communication,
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
                                     Command::AuditLog};
    return list;
}
} // namespace

Permissions Permissions::forDivision(const QString& division)
{
    Permissions p;
    p.m_known = true;
    if (is(division, QLatin1String("Checker")))
        p.m_refused = checkerRefuses();
    else if (is(division, QLatin1String("Maker")))
        p.m_refused = makerRefuses();
    return p;
}

bool Permissions::allows(Command command) const
{
    return m_known && !m_refused.contains(command);
}

QList<Command> Permissions::refused() const
{
    QList<Command> list;
    for (Command c : Commands::all())
        if (!allows(c))
            list << c;
    return list;
}

QString Permissions::refusalMessage()
{
    return QStringLiteral("Maaf Anda Tidak Memiliki Hak Akses ");
}

QStringList Permissions::divisions()
{
    return {QStringLiteral("Administrator"), QStringLiteral("Checker"), QStringLiteral("Maker")};
}

QString Permissions::canonicalDivision(const QString& text)
{
    for (const QString& division : divisions())
        if (text.trimmed().compare(division, Qt::CaseInsensitive) == 0)
            return division;
    return {};
}
