/*
 * Registers the user command, which adds users, changes passwords, deactivates users and lists
 * active users through UserAccounts. runUser refuses any password option on the command line,
 * checks the action and a single name, then opens the session and dispatches. Commands by name go
 * through userNamed, which prints its own refusal, so callers just return 1 when it is empty. New
 * passwords come from readNewPassword, either typed twice or read from standard input, and are
 * asked for only after the checks that need none.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "PasswordInput.h"
#include "admin/UserAccounts.h"

#include <QDateTime>

namespace {
const QString command = QStringLiteral("user");

// Prints the message on stderr and yields exit code 1, so callers can return it directly.
int refused(const QString& message)
{
    Cli::err() << message << Qt::endl;
    return 1;
}

// The one active user of that name; commands by name refuse when an older database holds two.
std::optional<UserRecord> userNamed(UserAccounts& accounts, const QString& name)
{
    const QList<UserRecord> found = accounts.activeUsersNamed(name);
    if (found.isEmpty()) {
        refused(QStringLiteral("User ") + name + QStringLiteral(" tidak ditemukan (atau sudah dihapus)."));
        return std::nullopt;
    }
    // With two active users of one name, the command stops rather than pick the first one's id.
    if (found.size() > 1) {
        refused(
            QStringLiteral("Ada %1 user aktif bernama %2; ubah lewat jendela Pengguna.").arg(found.size()).arg(name));
        return std::nullopt;
    }
    return found.first();
}

int add(UserAccounts& accounts, const QString& name, const QStringList& args)
{
    const QString division = Cli::option(args, QStringLiteral("--division"));
    if (division.isEmpty())
        return Cli::usageError(command, QStringLiteral("--division harus diisi: Administrator, Checker atau Maker."));
    // The refusals that need no password come before it is asked for.
    UserEdit edit;
    edit.userName = name;
    edit.fullName = Cli::option(args, QStringLiteral("--full-name"));
    // A blank or whitespace-only --full-name falls back to the user name as given.
    if (edit.fullName.trimmed().isEmpty())
        edit.fullName = name;
    edit.division = division;
    // checkWithoutPassword runs on the edit without a password, so anything it refuses is reported
    // before the user is asked to type one.
    if (const Outcome checked = accounts.checkWithoutPassword(edit); !checked)
        return refused(checked.message);

    const NewPassword typed =
        readNewPassword(QStringLiteral("Password ") + name, Cli::flag(args, QStringLiteral("--password-stdin")));
    if (!typed.ok)
        return 1;
    edit.password = typed.password;
    edit.passwordAgain = typed.again;
    // save fills id for the new user on success, and the confirmation prints it.
    qint64 id = 0;
    if (const Outcome saved = accounts.save(edit, &id); !saved)
        return refused(saved.message);
    // The division is shown in UserAccounts' canonical spelling rather than as typed.
    Cli::out() << "User " << name.trimmed() << " (" << UserAccounts::canonicalDivision(division) << ") tersimpan, ID "
               << id << '.' << Qt::endl;
    return 0;
}

int passwd(UserAccounts& accounts, const QString& name, const QStringList& args)
{
    const std::optional<UserRecord> user = userNamed(accounts, name);
    if (!user)
        return 1;
    const NewPassword typed = readNewPassword(QStringLiteral("Password baru ") + user->userName,
                                              Cli::flag(args, QStringLiteral("--password-stdin")));
    if (!typed.ok)
        return 1;
    // The password and its repetition are both handed over as typed.
    if (const Outcome saved = accounts.changePassword(user->id, typed.password, typed.again); !saved)
        return refused(saved.message);
    Cli::out() << "Password user " << user->userName << " telah diganti." << Qt::endl;
    return 0;
}

int deactivate(UserAccounts& accounts, const QString& name)
{
    const std::optional<UserRecord> user = userNamed(accounts, name);
    if (!user)
        return 1;
    // Deactivation goes by user->id, so it targets the one record userNamed found.
    if (const Outcome removed = accounts.deactivate(user->id); !removed)
        return refused(removed.message);
    Cli::out() << "User " << user->userName << " dinonaktifkan; ia tidak dapat login lagi." << Qt::endl;
    return 0;
}

int list(UserAccounts& accounts)
{
    const QStringList headings{QStringLiteral("ID User"), QStringLiteral("Username"), QStringLiteral("Nama Lengkap"),
                               QStringLiteral("Bagian"), QStringLiteral("Tgl Pembuatan")};
    QList<QStringList> rows;
    for (const UserRecord& u : accounts.activeUsers()) {
        // A creation date that does not parse is shown as stored.
        const QDateTime created = QDateTime::fromString(u.createdDate, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        rows.append({QString::number(u.id), u.userName, u.fullName, u.division,
                     created.isValid() ? created.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : u.createdDate});
    }
    // Each column is as wide as its widest cell or heading, and print pads every cell but the last
    // to that width plus two. Example: a 20-character full name widens column 2 from 12 to 20,
    // padded to 22.
    QList<int> widths;
    for (const QString& h : headings)
        widths << int(h.size());
    for (const QStringList& row : rows)
        for (int c = 0; c < row.size(); ++c)
            widths[c] = qMax(widths[c], int(row[c].size()));
    const auto print = [&widths](const QStringList& cells) {
        QString line;
        for (int c = 0; c < cells.size(); ++c)
            line += (c + 1 < cells.size() ? cells[c].leftJustified(widths[c] + 2) : cells[c]);
        Cli::out() << line << Qt::endl;
    };
    print(headings);
    for (const QStringList& row : rows)
        print(row);
    return 0;
}

// Everything here is the users window's, but anyone may change their own password.
CliRight userRight()
{
    // ForWords lets the right depend on the words and the login name. passwd naming the logged-in
    // user needs no right (nullopt), and everything else needs Users.
    return CliRight(CliRight::ForWords([](const QStringList& words, const QString& loginName) {
        const bool ownPassword = words.value(0) == QLatin1String("passwd") && !loginName.isEmpty() &&
                                 words.value(1).trimmed().compare(loginName, Qt::CaseInsensitive) == 0;
        return ownPassword ? std::nullopt : std::optional<Command>(Command::Users);
    }));
}

int runUser(const QStringList& args)
{
    // A password on the command line would sit in the shell's history and the process list.
    for (const QString& a : args)
        if (a == QLatin1String("--password") || a.startsWith(QLatin1String("--password=")))
            return Cli::usageError(command, QStringLiteral("Password tidak diterima dari baris perintah; pakai "
                                                           "--password-stdin atau ketik di terminal."));
    const QStringList words = Cli::positional(args);
    const QString action = words.value(0);
    const bool needsName =
        action == QLatin1String("add") || action == QLatin1String("passwd") || action == QLatin1String("deactivate");
    if (!needsName && action != QLatin1String("list"))
        return Cli::usageError(command, QStringLiteral("Pilih add, passwd, deactivate atau list."));
    // Example: 'passwd' alone has one word but needs two; 'list bob' has two but needs one.
    if (words.size() != (needsName ? 2 : 1))
        return Cli::usageError(command, needsName ? QStringLiteral("Sebutkan satu username.")
                                                  : QStringLiteral("list tidak menerima argumen lain."));
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    UserAccounts accounts(cli.session());
    if (action == QLatin1String("add"))
        return add(accounts, words[1], args);
    if (action == QLatin1String("passwd"))
        return passwd(accounts, words[1], args);
    if (action == QLatin1String("deactivate"))
        return deactivate(accounts, words[1]);
    return list(accounts);
}

CliCommandRegistrar
    reg({command,
         QStringLiteral("add NAMA --division Administrator|Checker|Maker [--full-name TEKS] "
                        "[--password-stdin] | passwd NAMA [--password-stdin] | deactivate NAMA | list "
                        "[--data-dir DIR]"),
         QStringLiteral("Mengelola pengguna (Administrator; passwd untuk diri sendiri: setiap pengguna). "
                        "Password baru (paling sedikit 8 karakter) ditanyakan dua kali di terminal, atau "
                        "dibaca satu baris dari input standar dengan --password-stdin; tidak pernah dari "
                        "baris perintah. Password login lalu dari PABEKA_PASSWORD atau terminal."),
         {{QStringLiteral("division"), QStringLiteral("DIVISI")},
          {QStringLiteral("full-name"), QStringLiteral("TEKS")},
          {QStringLiteral("password"), QStringLiteral("PASSWORD")}},
         userRight(),
         runUser,
         /*drawsPages=*/false,
         /*readsOwnPassword=*/true});
} // namespace
