/*
 * Creates, lists, revokes and checks service tokens in table SERVICE_TOKEN, using the shared
 * Database and Clock. create() checks the name and division and draws 32 random bytes from
 * libsodium. It stores only their BLAKE2b hash, as hex, inside a locked transaction, and hands the
 * hex token back once. authenticate() hashes the presented text the same way and looks for it
 * among every unrevoked row. revoke() stamps Revoked_date on the row in force, which frees the
 * name for a new token, and failures go to the log in English and back to the caller as Indonesian
 * refusal text.
 */
#include "login/ServiceTokens.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "login/Permissions.h"

#include <QRegularExpression>
#include <sodium.h>

namespace {
// 32 random bytes become the 64 hex digits of the token text.
constexpr int kTokenBytes = 32;
constexpr int kMaxName = 50;

// A token carries 256 random bits, so one fast hash (BLAKE2b) keeps it safely: nobody can guess
// their way back to it, which is all a slow password hash would add.
QByteArray tokenHash(const QString& token)
{
    // Blanks around the token are dropped before hashing, so a token pasted with a trailing line
    // break still matches the one create() stored.
    const QByteArray text = token.trimmed().toLatin1();
    unsigned char out[crypto_generichash_BYTES];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(text.constData()),
                       static_cast<unsigned long long>(text.size()), nullptr, 0);
    // The 32-byte digest is kept as 64 lowercase hex characters, the form authenticate() compares
    // against the stored column.
    return QByteArray(reinterpret_cast<const char*>(out), sizeof out).toHex();
}

bool validName(const QString& name)
{
    // Built once, on the first call: "nightly.sync-1" passes, while "nightly sync" (a blank) or a
    // 51-character name fails.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9._-]{1,%1}$").arg(kMaxName));
    return allowed.match(name).hasMatch();
}

Outcome databaseFailure(Database& db, const char* what)
{
    qCWarning(lcCore).noquote() << what << db.lastError();
    // The log gets the engine's error; the caller gets lastFailureText() after an Indonesian
    // prefix.
    return Outcome::failure(QStringLiteral("Token layanan tidak dapat disimpan: ") + db.lastFailureText());
}
} // namespace

Outcome ServiceTokens::create(const QString& name, const QString& division, const QString& createdByUserId,
                              QString* token)
{
    if (!validName(name))
        return Outcome::failure(QStringLiteral("Nama token harus 1 sampai %1 huruf, angka, titik, garis bawah atau "
                                               "tanda hubung.")
                                    .arg(kMaxName));
    const QString canonical = Permissions::canonicalDivision(division);
    if (canonical.isEmpty())
        return Outcome::failure(QStringLiteral("Divisi Harus Administrator, Checker Atau Maker"));
    // libsodium must be initialised before randombytes_buf; calling sodium_init() again after
    // success is harmless.
    if (sodium_init() < 0)
        return Outcome::failure(QStringLiteral("Token layanan tidak dapat dibuat: pembangkit acak tidak tersedia."));
    unsigned char random[kTokenBytes];
    randombytes_buf(random, sizeof random);
    const QString made = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex());
    // The raw bytes are wiped from the stack once their hex text exists.
    sodium_memzero(random, sizeof random);

    // Locking at once makes the name check and the insert one step, so two creates of the same
    // name cannot both pass the count.
    Transaction tx(m_db, Transaction::Lock::Now);
    if (m_db.lookup(QStringLiteral("select count(*) as value_1 from SERVICE_TOKEN where Name = ? and Revoked_date "
                                   "is null"),
                    {name})
            .toInt() != 0)
        return Outcome::failure(
            QStringLiteral("Token layanan %1 sudah ada; cabut dahulu dengan service-token revoke.").arg(name));
    // An empty creator is stored as NULL; otherwise the id text is read as a number.
    const QVariant by = createdByUserId.isEmpty() ? QVariant() : QVariant(createdByUserId.toLongLong());
    if (!m_db.exec(QStringLiteral("insert into SERVICE_TOKEN (Name, Token_hash, Division, Created_date, created_by) "
                                  "values (?, ?, ?, ?, ?)"),
                   {name, QString::fromLatin1(tokenHash(made)), canonical, m_clock.now(), by}) ||
        !tx.commit())
        return databaseFailure(m_db, "service token could not be saved:");
    *token = made;
    return Outcome::success();
}

QList<ServiceTokens::Entry> ServiceTokens::list() const
{
    Statement q(m_db, QStringLiteral("select t.Name, t.Division, t.Created_date, u.UserName, t.Revoked_date from "
                                     "SERVICE_TOKEN t left join USER_LIST u on u.User_id = t.created_by "
                                     "order by t.Name, t.Created_date"));
    QList<Entry> entries;
    while (q.next())
        entries.append({q.text(0), q.text(1), q.text(2), q.text(3), q.text(4)});
    if (!q.error().isEmpty())
        qCWarning(lcCore).noquote() << "service tokens could not be read:" << q.error();
    return entries;
}

Outcome ServiceTokens::revoke(const QString& name)
{
    if (!m_db.exec(QStringLiteral("update SERVICE_TOKEN set Revoked_date = ? where Name = ? and Revoked_date is null"),
                   {m_clock.now(), name}))
        return databaseFailure(m_db, "service token could not be revoked:");
    // The update touched no row when no token in force has that name, whether it never existed or
    // was already revoked.
    if (m_db.changes() == 0)
        return Outcome::failure(QStringLiteral("Token layanan %1 tidak ditemukan (atau sudah dicabut).").arg(name));
    return Outcome::success();
}

std::optional<ServiceTokens::Entry> ServiceTokens::authenticate(const QString& token) const
{
    if (token.trimmed().isEmpty() || sodium_init() < 0)
        return std::nullopt;
    const QByteArray wanted = tokenHash(token);
    // Every token in force is compared, each in constant time, so the time taken tells nothing of
    // how close a guess came.
    Statement q(m_db, QStringLiteral("select Name, Division, Created_date, Token_hash from SERVICE_TOKEN where "
                                     "Revoked_date is null"));
    std::optional<Entry> found;
    while (q.next()) {
        // The scan does not stop at a match; if two rows in force held the same hash, the last one
        // read would be returned.
        const QByteArray stored = q.text(3).toLatin1();
        if (stored.size() == wanted.size() && sodium_memcmp(stored.constData(), wanted.constData(), wanted.size()) == 0)
            found = Entry{q.text(0), q.text(1), q.text(2), {}, {}};
    }
    if (!q.error().isEmpty())
        qCWarning(lcCore).noquote() << "service tokens could not be read:" << q.error();
    return found;
}
