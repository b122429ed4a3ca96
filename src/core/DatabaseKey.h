#pragma once
#include <QString>
#include <QStringList>

class Database;

// The key of a data folder's encrypted database file, and where it is kept.
//
// A new installation's key is random (32 bytes, written as 64 hex digits) and lives outside the
// data folder, in a key file of the installation's configuration folder (ProgramFolders::
// configFolder) named after the data folder: keys/<folder name>-<hash of its path>.key, so several
// data folders on one PC never share a key, and a copy of the data folder (or of one of the
// copies in its Backup/) carries no key with it. `--key-file F` or PABEKA_KEY_FILE name another
// file. The file is its owner's alone (0600), or 0640 for the group `pabeka` in an installation's
// configuration folder. A key file that exists is never replaced.
//
// Older installations kept the key in the data folder's pabeka.ini ([database] password; without
// that line, the one key every installation shared): the older key. Such a folder still opens
// with it, and moveOutOfFolder() then puts a new key in place of it.
//
// Every opening of a data folder's database file goes through open(). Errors come back as
// Indonesian texts; a key is never part of a message.
struct DatabaseKey
{
    // The key file of `dataDir`: `named` when given, else PABEKA_KEY_FILE, else the default one.
    static QString filePath(const QString& dataDir, const QString& named = {});
    // Value of `--key-file F` (or --key-file=F) in the program's arguments; "" when absent.
    static QString named(const QStringList& arguments);

    // A new random key.
    static QString generate();
    // The key the file holds; "" when there is no such file. A file that exists but cannot be
    // read gives "" with the reason in *error.
    static QString read(const QString& keyFile, QString* error = nullptr);
    // Writes `key` into a new key file, atomically, making its folder when missing. A file that
    // exists is never replaced: when it holds the same key that is success, otherwise a refusal.
    static bool write(const QString& keyFile, const QString& key, QString* error);

    // The key an older installation used: [database] password of pabeka.ini, or the shared one.
    static QString olderKey(const QString& dataDir);
    static QString olderSharedKey();
    // True while pabeka.ini still holds a key.
    static bool iniHoldsKey(const QString& dataDir);

    // The keys the folder's file may open with, in the order they are tried: the key file's,
    // then the older key.
    static QStringList candidates(const QString& dataDir, const QString& keyFile = {});

    // Opens the folder's database file with the key file's key, else with the older key
    // (*withOlderKey tells which). False with the reason in *error; a missing key file is named.
    static bool open(Database& db, const QString& dataDir, const QString& keyFile = {}, QString* error = nullptr,
                     bool* withOlderKey = nullptr);

    // For a connection that open() made with the older key: writes a new key into the key file
    // (first, atomically), encrypts the database with it (PRAGMA rekey, which a crash cannot
    // leave half done: the file then opens with one of the two keys, and open() tries both),
    // proves the new key by opening the file with it again, and only then removes the key from
    // pabeka.ini. A connection made with the key file's key only has a leftover line of an
    // interrupted move removed. The connection is open afterwards, with the new key; false with
    // *error when the move did not finish (the database still opens with one of the keys).
    static bool moveOutOfFolder(Database& db, const QString& dataDir, const QString& keyFile, bool withOlderKey,
                                QString* error);
};
