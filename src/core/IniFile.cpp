/*
 * Reads, replaces and removes key=value lines of an INI file, matching section and key names
 * without case. Every call rereads the whole file through readLines(). The two writing calls
 * rewrite it whole through QSaveFile with CRLF line ends, so the file changes only once the new
 * text is complete. A missing or unreadable file reads as one with no lines.
 */
#include "core/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {
// Values read back are cut to this many characters.
constexpr int kMaxValueLength = 255;

QStringList readLines(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // CRLF is folded to LF before splitting, so files with either line end read alike.
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.split(QLatin1Char('\n'));
}

bool isSection(const QString& line, QString* name)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
        *name = t.mid(1, t.size() - 2).trimmed();
        return true;
    }
    return false;
}
} // namespace

QString IniFile::readValue(const QString& file, const QString& section, const QString& key, const QString& defaultValue)
{
    bool inSection = false;
    for (const QString& line : readLines(file)) {
        QString name;
        if (isSection(line, &name)) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const QString t = line.trimmed();
        // Lines before the first header, comments starting with ';' or '#', and lines with no key
        // before '=' are skipped. The first matching key wins.
        if (!inSection || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
            continue;
        const int eq = t.indexOf(QLatin1Char('='));
        if (eq > 0 && t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return t.mid(eq + 1).trimmed().left(kMaxValueLength);
    }
    return defaultValue;
}

bool IniFile::removeValue(const QString& file, const QString& section, const QString& key)
{
    // A missing file has nothing to remove, which counts as success.
    if (!QFile::exists(file))
        return true;
    QStringList lines = readLines(file);
    bool inSection = false;
    bool removed = false;
    for (int i = 0; i < lines.size();) {
        QString name;
        if (isSection(lines[i], &name)) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            ++i;
            continue;
        }
        const QString t = lines[i].trimmed();
        const int eq = t.indexOf(QLatin1Char('='));
        // Every matching line goes, in each section of that name. i stays put after a removal
        // because the next line moves into its place.
        if (inSection && eq > 0 && t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            lines.removeAt(i);
            removed = true;
            continue;
        }
        ++i;
    }
    if (!removed)
        return true;
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // The old mode goes onto the replacement before commit(), so removing a key does not widen who
    // may read the file.
    const QFileDevice::Permissions mode = QFile::permissions(file);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(mode))
        return false;
    out.write(lines.join(QLatin1String("\r\n")).toUtf8() + "\r\n");
    return out.commit();
}

bool IniFile::writeValue(const QString& file, const QString& section, const QString& key, const QString& value)
{
    QStringList lines = readLines(file);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // sectionLine stays -1 while no section is found and becomes -2 once the key is replaced.
    // insertAt follows the last line of the first matching section.
    int sectionLine = -1;
    int insertAt = -1;
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (isSection(lines[i], &name)) {
            // Only the first section of that name is searched, and the next header ends it.
            if (inSection)
                break;
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection)
                sectionLine = insertAt = i;
            continue;
        }
        if (!inSection)
            continue;
        insertAt = i;
        const QString t = lines[i].trimmed();
        const int eq = t.indexOf(QLatin1Char('='));
        if (eq > 0 && t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            // The line is rebuilt as key=value with the caller's spelling of the key, dropping any
            // spaces around '='.
            lines[i] = key + QLatin1Char('=') + value;
            sectionLine = -2;
            break;
        }
    }
    // For example, with lines "[a]", "[database]", "host=h", "[b]", a new port goes in after
    // "host=h", before "[b]". With no [database] at all, the header and the key are appended at
    // the end.
    if (sectionLine == -1) {
        lines << QLatin1Char('[') + section + QLatin1Char(']') << key + QLatin1Char('=') + value;
    } else if (sectionLine >= 0) {
        lines.insert(insertAt + 1, key + QLatin1Char('=') + value);
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(lines.join(QLatin1String("\r\n")).toUtf8() + "\r\n");
    return out.commit();
}
