/*
 * Logs in whoever runs a command, either as a person with a password or through a service-token
 * file, then checks the division's permissions against the Command that the running command's
 * right asks for. admit() chooses the method from the options first and then the environment. It
 * calls personLogin or tokenLogin, which print their own reasons and return the division, and ends
 * with the Permissions check. CliCommandRegistry::running() must already be set, and the session's
 * database open, because LoginService and ServiceTokens work on it.
 */
#include "CliLogin.h"

#include "CliCommand.h"
#include "PasswordInput.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "login/LoginService.h"
#include "login/PasswordRule.h"
#include "login/Permissions.h"
#include "login/ServiceTokens.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {
// Refusals exit with 3, which keeps them apart from usage errors (2) and general failures (1).
constexpr int kRefused = 3;

int refuse(const QString& message)
{
    Cli::err() << message << Qt::endl;
    return kRefused;
}

// The division of a person who logged in, or "" with the reason printed.
std::optional<QString> personLogin(Session& session, const QString& user, const QStringList& args)
{
    const CliCommand* running = CliCommandRegistry::running();
    // When the command reads its own password from standard input, --password-stdin belongs to
    // that command. The login password then comes from PABEKA_PASSWORD or the terminal.
    const bool stdinIsOurs =
        !(running && running->readsOwnPassword) && Cli::flag(args, QStringLiteral("--password-stdin"));
    std::optional<QString> password;
    // The order is: one line of standard input, then PABEKA_PASSWORD whenever it is set (even to
    // an empty value), then a terminal prompt.
    if (stdinIsOurs)
        password = readPasswordOnce({}, true);
    else if (qEnvironmentVariableIsSet("PABEKA_PASSWORD"))
        password = qEnvironmentVariable("PABEKA_PASSWORD");
    else
        password = readPasswordOnce(QStringLiteral("Password ") + user, false);
    if (!password) {
        refuse(QStringLiteral("Password login tidak diberikan: ketik di terminal, atau dari skrip pakai "
                              "--password-stdin atau PABEKA_PASSWORD."));
        return std::nullopt;
    }
    const LoginService::Result result = LoginService(session).login(user, *password);
    if (!result.ok) {
        // The prompter has said it, unless a quiet run keeps everything but warnings to itself.
        if (Cli::quiet())
            Cli::err() << LoginService::failureMessage() << Qt::endl;
        return std::nullopt;
    }
    // A password shorter than the rule still logs in; the user only gets a warning line on
    // standard error.
    if (result.passwordTooShort)
        Cli::err() << PasswordRule::changeRequestMessage() << ": pabeka-cli user passwd " << session.userName
                   << Qt::endl;
    return result.division;
}

// The division of the token in the file, or nullopt with the reason printed.
std::optional<QString> tokenLogin(Session& session, const QString& file)
{
    struct stat info
    {
    };
    // stat runs before the file is opened, so a missing path, a directory or another non-regular
    // file is refused with its own message.
    if (::stat(QFile::encodeName(file).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        refuse(QStringLiteral("File token tidak ditemukan: ") + file);
        return std::nullopt;
    }
    // A token others can read is everybody's token.
    if (info.st_mode & (S_IRGRP | S_IROTH)) {
        // For example, mode 0640 sets S_IRGRP and ends here, while 0600 or 0400 pass.
        refuse(QStringLiteral("File token %1 dapat dibaca pengguna lain dan tidak dipakai. Batasi dengan: chmod 600 %1")
                   .arg(file));
        return std::nullopt;
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        refuse(QStringLiteral("File token tidak dapat dibaca: ") + file);
        return std::nullopt;
    }
    // Only a bounded first line is read, and trimmed so a trailing newline does not become part of
    // the token.
    const QString token = QString::fromLatin1(f.readLine(256)).trimmed();
    const std::optional<ServiceTokens::Entry> entry = ServiceTokens(session.db, session.clock).authenticate(token);
    if (!entry) {
        refuse(QStringLiteral("Token layanan di %1 tidak dikenal atau sudah dicabut.").arg(file));
        return std::nullopt;
    }
    // Clearing the person fields leaves userName empty, and forWords receives that "" as the login
    // name of a service token.
    session.userId.clear();
    session.userName.clear();
    session.serviceToken = entry->name;
    return entry->division;
}
} // namespace

namespace CliLogin {

int admit(Session& session, const QStringList& args)
{
    const CliCommand* running = CliCommandRegistry::running();
    // A command registered with withoutLogin skips every check and never prompts.
    if (running && !running->right.login)
        return 0;
    const QString userOption = Cli::option(args, QStringLiteral("--user"));
    const QString tokenOption = Cli::option(args, QStringLiteral("--token-file"));
    // Naming both a user and a token file is a usage error, so it exits 2 rather than 3.
    if (!userOption.isEmpty() && !tokenOption.isEmpty())
        return Cli::usageError(running ? running->name : QString(),
                               QStringLiteral("Pilih salah satu: --user atau --token-file."));
    QString user = userOption;
    QString tokenFile = tokenOption;
    // The environment is consulted only when neither option is given, and PABEKA_TOKEN_FILE only
    // when PABEKA_USER is empty.
    if (user.isEmpty() && tokenFile.isEmpty()) {
        user = qEnvironmentVariable("PABEKA_USER");
        if (user.isEmpty())
            tokenFile = qEnvironmentVariable("PABEKA_TOKEN_FILE");
    }
    // A user name made only of spaces counts as none.
    if (user.trimmed().isEmpty() && tokenFile.isEmpty())
        return refuse(QStringLiteral("Perintah ini memerlukan login: --user NAMA (atau PABEKA_USER), atau "
                                     "--token-file FILE (atau PABEKA_TOKEN_FILE) untuk jadwal."));

    session.origin = Session::Origin::CommandLine;
    const std::optional<QString> division = tokenFile.isEmpty()
                                                ? personLogin(session, user, args)
                                                : tokenLogin(session, QFileInfo(tokenFile).absoluteFilePath());
    if (!division)
        return kRefused;

    // A rule that answers nullopt lets any logged-in user run the command.
    const std::optional<Command> needed = running && running->right.forWords
                                              ? running->right.forWords(Cli::positional(args), session.userName)
                                              : std::nullopt;
    if (needed && !Permissions::forDivision(*division).allows(*needed))
        return refuse(Permissions::refusalMessage().trimmed());
    return 0;
}

} // namespace CliLogin
