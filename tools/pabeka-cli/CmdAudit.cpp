/*
 * Implements "audit list". It reads the date, user and CAR filters, opens the branch as a login
 * holding the AuditLog right, and prints the matching audit rows one per line. Options are checked
 * before the database is opened, so a bad date exits with 2 before any password is asked.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "core/AuditTrail.h"
#include "core/DateHelpers.h"

namespace {
int runAudit(const QStringList& args)
{
    const QStringList words = Cli::positional(args);
    // Exactly one positional word, "list", is accepted. No words, or any extra word, is a usage
    // error.
    if (words != QStringList{QStringLiteral("list")})
        return Cli::usageError(QStringLiteral("audit"), QStringLiteral("Sebutkan 'list'."));
    AuditTrail::Filter filter;
    const QString fromText = Cli::option(args, QStringLiteral("--from"));
    const QString toText = Cli::option(args, QStringLiteral("--to"));
    filter.from = DateHelpers::readDate(fromText);
    filter.to = DateHelpers::readDate(toText);
    // Leaving out --from or --to is allowed. Only text that is given but does not read as a date
    // is rejected.
    if ((!fromText.isEmpty() && !filter.from.isValid()) || (!toText.isEmpty() && !filter.to.isValid()))
        return Cli::usageError(QStringLiteral("audit"), QStringLiteral("Tanggal --from dan --to ditulis dd/MM/yyyy."));
    // --user names who logs in to run this command; the rows of a user are asked with --by-user.
    filter.user = Cli::option(args, QStringLiteral("--by-user"));
    filter.object = Cli::option(args, QStringLiteral("--car"));

    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    QList<AuditTrail::Row> rows;
    QString error;
    // A read failure exits 1. An empty result is still success, and its message goes to standard
    // output, where --quiet hides it.
    if (!AuditTrail::list(cli.db(), filter, &rows, &error)) {
        Cli::err() << "Log audit tidak dapat dibaca: " << error << Qt::endl;
        return 1;
    }
    if (rows.isEmpty()) {
        Cli::out() << "Tidak ada catatan audit." << Qt::endl;
        return 0;
    }
    // One line per row, fields separated by tabs so a script can cut them apart.
    for (const AuditTrail::Row& row : std::as_const(rows))
        Cli::out() << AuditTrail::cells(row).join(QLatin1Char('\t')) << Qt::endl;
    return 0;
}

// "from", "to", "by-user" and "car" are declared as taking values, so positional() skips their
// values and "list" stays the only word.
CliCommandRegistrar reg({QStringLiteral("audit"),
                         QStringLiteral("list [--from dd/MM/yyyy] [--to dd/MM/yyyy] [--by-user NAMA] [--car CAR] "
                                        "[--data-dir DIR]"),
                         QStringLiteral("Log audit: siapa mengubah apa, terbaru dahulu (waktu, pengguna, asal, akun "
                                        "OS, host, aksi, objek)."),
                         {{QStringLiteral("from"), QStringLiteral("TGL")},
                          {QStringLiteral("to"), QStringLiteral("TGL")},
                          {QStringLiteral("by-user"), QStringLiteral("NAMA")},
                          {QStringLiteral("car"), QStringLiteral("CAR")}},
                         Command::AuditLog,
                         runAudit});
} // namespace
