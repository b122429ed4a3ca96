/*
 * Registers the service-token command with three actions over ServiceTokens: create, list and
 * revoke. runServiceToken checks the word count before opening a session: two words for create and
 * revoke, one for list. It also checks that create has --division, then dispatches. create writes
 * the new token alone to standard output and its guidance to stderr, while list and revoke print
 * through Cli::out.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "login/ServiceTokens.h"

#include <QDateTime>
#include <cstdio>

namespace {
const QString command = QStringLiteral("service-token");

QString shownDate(const QString& stored)
{
    // Turns a stored yyyy-MM-dd HH:mm:ss timestamp into dd/MM/yyyy HH:mm:ss; text that does not
    // parse is shown as stored, so an odd value stays visible.
    const QDateTime when = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return when.isValid() ? when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : stored;
}

int create(ServiceTokens& tokens, Session& session, const QString& name, const QStringList& args)
{
    QString token;
    // The session's user id is passed as the creator; the plain token comes back only through the
    // out parameter.
    if (const Outcome made =
            tokens.create(name, Cli::option(args, QStringLiteral("--division")), session.userId, &token);
        !made) {
        Cli::err() << made.message << Qt::endl;
        return 1;
    }
    // The token alone on standard output, even for a quiet run: it is shown this once and never
    // again, and a script sends it straight into its file.
    QTextStream out(stdout);
    out << token << Qt::endl;
    // The guidance goes to stderr, so a redirect of stdout captures only the token line.
    Cli::err() << "Token layanan " << name << " dibuat. Token di atas tidak dapat ditampilkan lagi: simpan di file "
               << "yang hanya dapat dibaca pemiliknya (chmod 600) dan pakai dengan --token-file FILE atau "
               << "PABEKA_TOKEN_FILE." << Qt::endl;
    return 0;
}

int list(ServiceTokens& tokens)
{
    const QList<ServiceTokens::Entry> entries = tokens.list();
    if (entries.isEmpty()) {
        Cli::out() << "Belum ada token layanan." << Qt::endl;
        return 0;
    }
    for (const ServiceTokens::Entry& e : entries) {
        // Fields are separated by two spaces. The creator and the revocation date are appended
        // only when present, so a revoked token shows DICABUT with its date.
        Cli::out() << e.name << "  " << e.division << "  dibuat " << shownDate(e.createdDate);
        if (!e.createdBy.isEmpty())
            Cli::out() << " oleh " << e.createdBy;
        if (!e.revokedDate.isEmpty())
            Cli::out() << "  DICABUT " << shownDate(e.revokedDate);
        Cli::out() << Qt::endl;
    }
    return 0;
}

int revoke(ServiceTokens& tokens, const QString& name)
{
    if (const Outcome revoked = tokens.revoke(name); !revoked) {
        Cli::err() << revoked.message << Qt::endl;
        return 1;
    }
    Cli::out() << "Token layanan " << name << " dicabut; jadwal yang memakainya tidak dapat login lagi." << Qt::endl;
    return 0;
}

int runServiceToken(const QStringList& args)
{
    const QStringList words = Cli::positional(args);
    const QString action = words.value(0);
    const bool named = action == QLatin1String("create") || action == QLatin1String("revoke");
    // Example: 'revoke' alone has one word but needs two, and 'list x' has two but needs one; both
    // get the usage text.
    if ((!named && action != QLatin1String("list")) || words.size() != (named ? 2 : 1))
        return Cli::usageError(command,
                               QStringLiteral("Pakai: create NAMA --division DIVISI, list, atau revoke NAMA."));
    // The division is checked before the session is opened, so a missing option fails without a
    // login.
    if (action == QLatin1String("create") && Cli::option(args, QStringLiteral("--division")).isEmpty())
        return Cli::usageError(command, QStringLiteral("--division harus diisi: Administrator, Checker atau Maker."));
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    ServiceTokens tokens(cli.db(), cli.session().clock);
    if (action == QLatin1String("create"))
        return create(tokens, cli.session(), words[1], args);
    if (action == QLatin1String("revoke"))
        return revoke(tokens, words[1]);
    return list(tokens);
}

CliCommandRegistrar
    reg({command,
         QStringLiteral("create NAMA --division Administrator|Checker|Maker | list | revoke NAMA [--data-dir DIR]"),
         QStringLiteral("Token layanan untuk jadwal tanpa orang (cron, systemd): create menulis token baru satu kali "
                        "ke output standar (hanya hash-nya yang disimpan), list mendaftar token, revoke mencabutnya. "
                        "Token bertindak dengan hak divisinya. Hanya Administrator."),
         {{QStringLiteral("division"), QStringLiteral("DIVISI")}},
         Command::Users,
         runServiceToken});
} // namespace
