/*
 * Wraps libsodium's Argon2id string API. hash() makes a self-describing string, verify() checks a
 * password against such a string, and isHash() spots one by its prefix. Both hash() and verify()
 * pass through sodiumReady() first, and one file-wide cost setting chooses the work done by new
 * hashes.
 */
#include "login/PasswordHash.h"

#include "core/Log.h"

#include <sodium.h>

namespace {
bool sodiumReady()
{
    // sodium_init() is itself safe to repeat, but its answer is all we need after the first call.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        qCWarning(lcCore) << "libsodium could not be initialised";
    return ready;
}

// Changing this affects only hashes made afterwards; stored strings carry their own cost and still
// verify.
PasswordHash::Cost g_cost = PasswordHash::Cost::Interactive;
} // namespace

void PasswordHash::setCost(Cost cost)
{
    g_cost = cost;
}

QString PasswordHash::hash(const QString& password)
{
    if (!sodiumReady())
        return {};
    const QByteArray bytes = password.toUtf8();
    const bool minimum = g_cost == Cost::Minimum;
    // STRBYTES includes the terminating NUL, and the string written is ASCII, so fromLatin1 below
    // keeps it intact.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                              minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        qCWarning(lcCore) << "password hashing failed (out of memory?)";
        return {};
    }
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString& stored, const QString& password)
{
    if (!isHash(stored) || !sodiumReady())
        return false;
    const QByteArray hashText = stored.toLatin1();
    // A string this long could not fit in the library's buffer along with its NUL, so it is
    // refused before the library sees it.
    if (hashText.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hashText.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

bool PasswordHash::isHash(const QString& stored)
{
    // Only the prefix is checked; the library's verify then decides whether the rest is well
    // formed.
    return stored.startsWith(QLatin1String("$argon2"));
}
