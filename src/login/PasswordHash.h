#pragma once
#include <QString>

// Users' passwords are kept as Argon2id hash strings (the self-describing "$argon2id$..." form,
// salt and cost included), never as typed. Older databases still hold typed passwords; isHash()
// tells the two apart so a login can accept such a row once and replace it.
struct PasswordHash
{
    // The work one new hash costs. Interactive is the program's (64 MiB, a fraction of a second).
    // Minimum is the library's floor, for test programs that hash hundreds of passwords; it is
    // still a salted Argon2id hash and verifies like any other. The program never changes it.
    enum class Cost { Interactive, Minimum };
    static void setCost(Cost cost);

    // A new hash string with a fresh salt; "" when hashing fails (the library could not start or
    // could not get its working memory). Callers must not store "".
    static QString hash(const QString& password);

    // True when `password` matches the hash string. A malformed or empty string never matches.
    static bool verify(const QString& stored, const QString& password);

    // True for a value written by hash(); anything else is a password from an older database.
    static bool isHash(const QString& stored);
};
