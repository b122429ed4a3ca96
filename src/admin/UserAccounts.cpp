/*
 * Manages the USER_LIST accounts. It lists active users, validates edits and passwords, and
 * inserts, updates or deactivates users. Checks that need no database run first, and hashing
 * happens before any transaction is opened. The write and its AuditTrail entry are committed
 * together, so a failure at either step commits nothing. Users are never deleted: deactivation
 * sets is_active to 0, and every query here filters on is_active = -1.
 */
#include "admin/UserAccounts.h"

#include "admin/BranchSetupLog.h"
#include "core/AuditTrail.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "login/PasswordHash.h"
#include "login/PasswordRule.h"
#include "login/Permissions.h"

UserAccounts::UserAccounts(Session& session) : m_session(session), m_db(session.db), m_clock(session.clock) {}

namespace {
// The sixth column is a boolean expression, true when a non-empty password is stored, and is read
// back as an int.
const QString columns = QStringLiteral("User_id, UserName, Full_name, Division, Created_date, "
                                       "Password is not null and Password <> ''");

// Each later check overwrites the message. With both username and division empty, the division
// message is the one returned.
QString emptyFieldMessage(const UserEdit& edit, bool passwordNeeded)
{
    // Every empty field is looked at in turn and the last one found speaks, as the window always did.
    QString message;
    if (edit.userName.trimmed().isEmpty())
        message = QStringLiteral("Harap Mengisi Kolom Username Terlebih Dahulu");
    if (passwordNeeded && edit.password.isEmpty())
        message = QStringLiteral("Harap Mengisi Kolom Password Terlebih Dahulu");
    if (edit.fullName.trimmed().isEmpty())
        message = QStringLiteral("Harap Mengisi Kolom Nama Lengkap Terlebih Dahulu");
    if (edit.division.trimmed().isEmpty())
        message = QStringLiteral("Harap Pilih Divisi Terlebih Dahulu");
    return message;
}

Outcome tooLong(const QString& caption)
{
    return Outcome::failure(
        QStringLiteral("Kolom %1 Paling Banyak %2 Karakter").arg(caption).arg(UserAccounts::maxLength));
}

Outcome notFound()
{
    return Outcome::failure(QStringLiteral("User Tidak Ditemukan, Mungkin Sudah Dihapus"));
}

// The stored form of a new password, or the refusal when hashing failed.
Outcome hashed(const QString& password, QString* hash)
{
    *hash = PasswordHash::hash(password);
    if (hash->isEmpty())
        return Outcome::failure(QStringLiteral("Password Tidak Dapat Disimpan, Silakan Ulangi"));
    return Outcome::success();
}

// The full engine error goes to the log, while the user sees lastFailureText().
Outcome databaseFailure(Database& db, const char* what)
{
    qCWarning(lcBranchSetup).noquote() << what << db.lastError();
    return Outcome::failure(QStringLiteral("Data User Tidak Dapat Disimpan: ") + db.lastFailureText());
}
} // namespace

QString UserAccounts::savedMessage()
{
    return QStringLiteral("Data User Telah Tersimpan");
}

QString UserAccounts::cannotDeleteMessage(const QString& userName)
{
    return QStringLiteral("User ") + userName + QStringLiteral(" Tidak Dapat Dihapus");
}

QStringList UserAccounts::divisions()
{
    return Permissions::divisions();
}

QString UserAccounts::canonicalDivision(const QString& text)
{
    return Permissions::canonicalDivision(text);
}

bool UserAccounts::isAdministrator(const QString& division)
{
    // Compares the canonical form, so any spelling that canonicalDivision accepts as Administrator
    // counts.
    return canonicalDivision(division) == QLatin1String("Administrator");
}

QList<UserRecord> UserAccounts::query(const QString& where, const QVariantList& params) const
{
    // `where` is appended after the active filter, so callers pass fragments that begin with "
    // and".
    Statement q(m_db, QStringLiteral("select ") + columns + QStringLiteral(" from USER_LIST where is_active = -1") +
                          where + QStringLiteral(" order by UserName, User_id"));
    q.bindAll(params);
    QList<UserRecord> users;
    while (q.next())
        users.append({q.value(0).toLongLong(), q.text(1), q.text(2), q.text(3), q.text(4), q.value(5).toInt() != 0});
    // On a query error the rows read so far, possibly none, are still returned.
    if (!q.error().isEmpty())
        qCWarning(lcBranchSetup).noquote() << "users could not be read:" << q.error();
    return users;
}

QList<UserRecord> UserAccounts::activeUsers() const
{
    return query({}, {});
}

std::optional<UserRecord> UserAccounts::activeUser(qint64 id) const
{
    const QList<UserRecord> found = query(QStringLiteral(" and User_id = ?"), {id});
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<UserRecord> UserAccounts::activeUsersNamed(const QString& userName) const
{
    // Matches the trimmed name without regard to case, the same way the duplicate check in
    // checkWithoutPassword needs.
    return query(QStringLiteral(" and UserName = ? collate nocase"), {userName.trimmed()});
}

Outcome UserAccounts::checkPassword(const QString& password, const QString& passwordAgain) const
{
    // Order decides the message: a mismatch is reported before the length rule, and emptiness
    // before everything else.
    if (password.isEmpty())
        return Outcome::failure(QStringLiteral("Harap Mengisi Kolom Password Terlebih Dahulu"));
    if (password.size() > maxLength)
        return tooLong(QStringLiteral("Password"));
    if (password != passwordAgain)
        return Outcome::failure(QStringLiteral("Password Dan Ulangi Password Tidak Sama"));
    if (PasswordRule::tooShort(password))
        return Outcome::failure(PasswordRule::tooShortMessage());
    return Outcome::success();
}

Outcome UserAccounts::checkWithoutPassword(const UserEdit& edit) const
{
    if (const QString empty = emptyFieldMessage(edit, false); !empty.isEmpty())
        return Outcome::failure(empty);
    if (edit.userName.trimmed().size() > maxLength)
        return tooLong(QStringLiteral("Username"));
    if (edit.fullName.trimmed().size() > maxLength)
        return tooLong(QStringLiteral("Nama Lengkap"));
    const QString division = canonicalDivision(edit.division);
    if (division.isEmpty())
        return Outcome::failure(QStringLiteral("Divisi Harus Administrator, Checker Atau Maker"));

    // Login finds a user by name regardless of case and takes the first whose password fits, so
    // two active users of one name could log in as each other.
    for (const UserRecord& other : activeUsersNamed(edit.userName))
        if (other.id != edit.id)
            return Outcome::failure(QStringLiteral("Username ") + edit.userName.trimmed() +
                                    QStringLiteral(" Sudah Digunakan"));
    if (edit.id == 0)
        return Outcome::success();
    const std::optional<UserRecord> before = activeUser(edit.id);
    if (!before)
        return notFound();
    // Demoting an administrator is only allowed while another active administrator exists. The
    // count uses lower(trim(Division)), so stored values with stray case or spaces still count.
    if (isAdministrator(before->division) && division != QLatin1String("Administrator")) {
        const QString others =
            m_db.lookup(QStringLiteral("select count(*) as value_1 from USER_LIST where is_active = -1 "
                                       "and User_id <> ? and lower(trim(Division)) = 'administrator'"),
                        {edit.id});
        if (others.toInt() == 0)
            return Outcome::failure(QStringLiteral("User ") + before->userName +
                                    QStringLiteral(" Adalah Administrator Terakhir, Divisinya Tidak Dapat Diubah"));
    }
    return Outcome::success();
}

Outcome UserAccounts::save(const UserEdit& edit, qint64* savedId)
{
    const bool isNew = edit.id == 0;
    // The empty fields speak first, the password among them for a new user.
    if (const QString empty = emptyFieldMessage(edit, isNew); !empty.isEmpty())
        return Outcome::failure(empty);
    // When an existing user is edited with an empty password, the stored password is kept by the
    // third update form.
    const bool newPassword = !edit.password.isEmpty();
    if (newPassword)
        if (Outcome checked = checkPassword(edit.password, edit.passwordAgain); !checked)
            return checked;
    // Hashed before the transaction: the hash takes a noticeable moment and needs no database.
    QString hash;
    if (newPassword)
        if (Outcome ok = hashed(edit.password, &hash); !ok)
            return ok;

    // The checks that read other users run after the transaction opens, so they and the write use
    // the same transaction; a failed check returns without committing.
    Transaction tx(m_db, Transaction::Lock::Now);
    if (Outcome checked = checkWithoutPassword(edit); !checked)
        return checked;
    const QString division = canonicalDivision(edit.division);
    const QString userName = edit.userName.trimmed();
    const QString fullName = edit.fullName.trimmed();
    bool written;
    if (isNew) {
        written = m_db.exec(QStringLiteral("insert into USER_LIST (UserName, Password, Full_name, Division, "
                                           "Created_date, is_active) values (?, ?, ?, ?, ?, -1)"),
                            {userName, hash, fullName, division, m_clock.now()});
    } else if (newPassword) {
        written = m_db.exec(QStringLiteral("update USER_LIST set UserName = ?, Password = ?, Full_name = ?, "
                                           "Division = ? where User_id = ?"),
                            {userName, hash, fullName, division, edit.id});
    } else {
        written = m_db.exec(QStringLiteral("update USER_LIST set UserName = ?, Full_name = ?, Division = ? "
                                           "where User_id = ?"),
                            {userName, fullName, division, edit.id});
    }
    // Read straight after the insert, before the audit record writes anything else.
    const qint64 id = isNew ? m_db.lastInsertRowId() : edit.id;
    // The conditions short-circuit: a failed write skips the audit record, and a failed audit
    // record skips the commit.
    if (!written ||
        !AuditTrail::record(m_session, isNew ? AuditTrail::Action::AddUser : AuditTrail::Action::ChangeUser,
                            userName) ||
        !tx.commit())
        return databaseFailure(m_db, "user could not be saved:");
    // savedId may be null when the caller does not need the id.
    if (savedId)
        *savedId = id;
    return Outcome::success(savedMessage());
}

Outcome UserAccounts::changePassword(qint64 id, const QString& password, const QString& passwordAgain)
{
    if (Outcome checked = checkPassword(password, passwordAgain); !checked)
        return checked;
    QString hash;
    if (Outcome ok = hashed(password, &hash); !ok)
        return ok;
    Transaction tx(m_db, Transaction::Lock::Now);
    // The user is looked up again inside the transaction, and the update also filters on is_active
    // = -1.
    const std::optional<UserRecord> user = activeUser(id);
    if (!user)
        return notFound();
    if (!m_db.exec(QStringLiteral("update USER_LIST set Password = ? where User_id = ? and is_active = -1"),
                   {hash, id}) ||
        !AuditTrail::record(m_session, AuditTrail::Action::ChangePassword, user->userName) || !tx.commit())
        return databaseFailure(m_db, "password could not be saved:");
    return Outcome::success(savedMessage());
}

Outcome UserAccounts::deactivate(qint64 id)
{
    Transaction tx(m_db, Transaction::Lock::Now);
    const std::optional<UserRecord> user = activeUser(id);
    if (!user)
        return notFound();
    // Administrators are refused here whatever their number; only non-administrators can be
    // deactivated.
    if (isAdministrator(user->division))
        return Outcome::failure(cannotDeleteMessage(user->userName));
    // The row stays in USER_LIST with is_active set to 0, which drops it from every query in this
    // class.
    if (!m_db.exec(QStringLiteral("update USER_LIST set is_active = 0 where User_id = ?"), {id}) ||
        !AuditTrail::record(m_session, AuditTrail::Action::DeactivateUser, user->userName) || !tx.commit())
        return databaseFailure(m_db, "user could not be deactivated:");
    return Outcome::success();
}
