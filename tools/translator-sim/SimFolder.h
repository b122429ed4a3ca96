#pragma once
#include <QDateTime>
#include <QDir>
#include <QString>
#include <QStringList>

// The stand-in translator's folder: where its executables lie, where it writes its status files
// and logs, and where it keeps its queue and its simulated customs office. Files placed here by
// hand (FAIL_BUILD, NO_STATUS, CLOCK, ...) switch on its deliberate failures; see README.md.
class SimFolder
{
public:
    explicit SimFolder(const QString& root) : m_root(root) {}

    QString root() const { return m_root; }
    QString filePath(const QString& name) const { return QDir(m_root).filePath(name); }
    // A sub-folder, made when missing.
    QDir subfolder(const QString& relative) const;

    // A switch file is present (any case of its name).
    bool hasSwitch(const QString& name) const;
    // The lines of a switch file, without empty trailing lines; empty when absent or empty.
    QStringList switchLines(const QString& name) const;

    // "Now" for logs and responses: the CLOCK file's time when it holds one.
    QDateTime now() const;

    // Writes <script>.STA (code, SUCCESS or FAILED, the text) unless NO_STATUS names the script
    // or is empty.
    void writeStatus(const QString& script, int code, const QStringList& text) const;

    // When the PAUSE switch names `script` (one name per line, an empty file names all): writes
    // PAUSED.<script> and waits until PAUSE is removed (at most two minutes), then removes
    // PAUSED.<script>. Lets a test kill Pabeka while a script stands at a known step.
    void pauseIfAsked(const QString& script) const;

    // A six-line status block of the translator's logs.
    QStringList statusBlock(const QString& marker, const QString& reference, const QString& recipient,
                            const QString& word) const;

    // Lines written one byte per character with CR LF after each; false when the file could not
    // be written completely.
    static bool writeLines(const QString& path, const QStringList& lines);
    // Every line of a file, bytes taken one per character.
    static QStringList readLines(const QString& path);

private:
    QString findSwitch(const QString& name) const;

    QString m_root;
};
