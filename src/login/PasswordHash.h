#pragma once
#include <QString>

// Users' passwords are kept as Argon2id hash strings (the self-describing "$argon2id$..." form,
// salt and cost included), never as typed. Older databases still hold typed passwords; isHash()
// tells the two apart so a login can accept such a row once and replace it.
struct PasswordHash
{
    // A new hash string with a fresh salt; "" when hashing fails (the library could not start or
    // could not get its working memory). Callers must not store "".
    static QString hash(const QString& password);

    // True when `password` matches the hash string. A malformed or empty string never matches.
    static bool verify(const QString& stored, const QString& password);

    // True for a value written by hash(); anything else is a password from an older database.
    static bool isHash(const QString& stored);
};
