#pragma once
#include <QByteArrayView>
#include <QString>
#include <functional>

// A new file that appears under its name only once it is whole, and never in place of another.
//
// The bytes go into a hidden temporary file beside the final name (".pabeka-XXXXXX.tmp",
// readable by its owner only from the first byte on). commit() puts them on the disk and then
// gives the file the first name of its list that is free, taking the name atomically: a name that
// exists, or that another program takes while this file is written (two backups in one second),
// is passed over and the next one tried, never replaced. A write that comes up short (a full
// disk, a size limit) fails the file. A failed or discarded file leaves nothing; a process killed
// half-way leaves at most its hidden temporary file, never a short file under a name that reads
// as complete.
//
// Errors come back as a text for the user (Indonesian) in error(); nothing is thrown.
class NewFile
{
public:
    // The name to try at `attempt` (0, 1, 2, ...), a file name without folder; "" when no
    // further name is to be tried. Asked once per attempt, in order (the first when the NewFile
    // is made), so it may draw names at random.
    using Names = std::function<QString(int attempt)>;

    NewFile(const QString& folder, Names names);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Creates the temporary file in the folder. False when it cannot be made (no such folder, no
    // right to write there, a full disk).
    bool open();
    bool isOpen() const { return m_fd >= 0; }
    // Writes all of `bytes`. Anything less is a failure, and a failure of any step removes what
    // was written.
    bool write(QByteArrayView bytes);
    // Syncs the file and names it. False, with the temporary file removed, when the disk refused
    // or no name of the list was free.
    bool commit();
    // Removes what was written; the folder is as before open().
    void discard();

    // The file's path: once committed the name it took, before that the first name it will try.
    QString path() const;
    QString error() const { return m_error; }

    // "stem" + extension, then "stem_2" + extension, "stem_3" + extension, ... (at most `limit`).
    static Names numbered(const QString& stem, const QString& extension, int limit = 999);

    // Copies `from` into a new file in `folder` named by `names`; `*path` receives its path.
    static bool copy(const QString& from, const QString& folder, const Names& names, QString* path, QString* error);

private:
    bool fail(const QString& text);
    bool failSystem(int code);

    QString m_folder;
    Names m_names;
    QString m_first;     // the name of attempt 0
    QString m_temporary; // path of the temporary file while it exists
    QString m_path;      // the name taken by commit()
    QString m_error;
    int m_fd = -1;
};
