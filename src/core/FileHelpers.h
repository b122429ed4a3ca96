#pragma once
#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

class Prompter;

// Small file operations with the failure behaviour callers rely on: existence tests never throw,
// a missing text file reads as a message text, folders are made quietly.
struct FileHelpers
{
    // True for an existing regular file (folders do not count).
    static bool fileExists(const QString& path);

    // Whole content, every CRLF-separated piece followed by CRLF (so a file ending in a line
    // break reads with one more). A missing file reads as "File <path> tidak ditemukan". A file
    // that exists but cannot be read is reported through the prompter (title "Pabeka") and reads "".
    static QString readTextFile(const QString& path, Prompter& prompter);

    // Path of the file `name` in `dir`, its name matched without regard to case (the translator's
    // files and older installations spell names either way); "" when there is none.
    static QString findIgnoringCase(const QString& dir, const QString& name);
    // Path of the program `baseName` in `dir`: the name alone or followed by ".EXE", any case
    // (installations carry both forms); "" when there is neither.
    static QString findExecutable(const QString& dir, const QString& baseName);

    // Creates the folder (and its parents) for the owner only (0700), and narrows an existing one
    // to the owner: the data folder's sub-folders hold taxpayer data. A failure is logged and
    // passed over. In a folder the branch shares (below), the group keeps its access.
    static void makeFolder(const QString& path);

    // Narrows a file to its owner (0600), a folder to 0700; in a shared folder to owner and group
    // (0660, 2770). False when the mode cannot be set.
    static bool restrictToOwner(const QString& path);

    // A folder the branch's accounts share: its setgid bit is set, as on the installed data folder
    // (group pabeka), so what is made in it belongs to that group.
    static bool sharedWithGroup(const QString& folder);
    // The permissions of a file the program writes into `folder`: the owner's, and the group's as
    // well in a shared folder.
    static QFileDevice::Permissions privatePermissions(const QString& folder);

    // Why writing `path` failed, for the user: a full disk or a refused write said plainly
    // (Indonesian), anything else with the system's text `errorString`.
    static QString writeFailure(const QString& path, const QString& errorString);

    // Text of a file's bytes: UTF-8 when it is valid UTF-8, otherwise Windows-1252 (files from
    // older installations and the translator are single-byte).
    static QString decodeText(const QByteArray& bytes);
    // True when the bytes are valid UTF-8 (plain ASCII included).
    static bool isUtf8(QByteArrayView bytes);
};
