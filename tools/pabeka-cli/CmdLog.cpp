/*
 * Registers the log command with two forms: list prints one line per connection log entry, and
 * show prints one entry's header and report. runLog checks the words before opening a session,
 * then hands a ConnectionLog on its database to the chosen helper.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "comm/ConnectionLog.h"

namespace {
int listEntries(ConnectionLog& log)
{
    // An empty log is not an error; entries are printed in the order entries() returns them.
    const QList<ConnectionLog::Entry> entries = log.entries();
    if (entries.isEmpty()) {
        Cli::out() << "Log koneksi kosong." << Qt::endl;
        return 0;
    }
    for (const ConnectionLog::Entry& e : entries)
        Cli::out() << e.id << "  " << ConnectionLog::displayDate(e.sendDate) << "  " << e.sendBy << Qt::endl;
    return 0;
}

int showEntry(ConnectionLog& log, const QString& id)
{
    // An unknown ID prints an error and exits 1.
    const std::optional<ConnectionLog::Entry> e = log.entry(id);
    if (!e) {
        Cli::err() << "Log koneksi " << id << " tidak ditemukan." << Qt::endl;
        return 1;
    }
    Cli::out() << "ID      : " << e->id << Qt::endl
               << "Tanggal : " << ConnectionLog::displayDate(e->sendDate) << Qt::endl
               << "Oleh    : " << e->sendBy << Qt::endl
               << Qt::endl;
    QString report = e->report;
    // Report lines are normalised to \n, and the output always ends with a newline.
    report.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Cli::out() << report;
    if (!report.endsWith(QLatin1Char('\n')))
        Cli::out() << Qt::endl;
    return 0;
}

int runLog(const QStringList& args)
{
    const QStringList words = Cli::positional(args);
    // value(0) gives an empty string when no words were given, so neither form matches and usage
    // is shown.
    const QString action = words.value(0);
    // Extra or missing words reject the command: "list x", or "show" without an ID, are usage
    // errors.
    const bool list = action == QLatin1String("list") && words.size() == 1;
    const bool show = action == QLatin1String("show") && words.size() == 2;
    if (!list && !show)
        return Cli::usageError(QStringLiteral("log"), QStringLiteral("Sebutkan 'list' atau 'show ID'."));
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    ConnectionLog log(cli.db());
    return list ? listEntries(log) : showEntry(log, words.at(1));
}

CliCommandRegistrar reg({QStringLiteral("log"),
                         QStringLiteral("list | show ID [--data-dir DIR]"),
                         QStringLiteral("Log koneksi: 'list' mendaftar setiap komunikasi (ID, tanggal, pengguna), "
                                        "terbaru dahulu; 'show ID' menampilkan laporan satu komunikasi."),
                         {},
                         Command::Communication,
                         runLog});
} // namespace
