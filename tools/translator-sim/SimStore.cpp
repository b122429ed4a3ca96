/*
 * Keeps JSON items as files in one directory, each named with an 8-digit sequence number and the
 * hex form of its key. Nothing is cached: every call lists the directory again, so separate
 * SimStore objects on one folder see the same items. put takes the sequence after the last file
 * name, which lets all() and takeAll() return items in insertion order by name order.
 */
#include "SimStore.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

// For example, the key "AB" becomes "4142".
QString SimStore::keyName(const QString& key)
{
    // Hex keeps every reference apart, blanks and odd characters included.
    return QString::fromLatin1(key.toUtf8().toHex());
}

QStringList SimStore::files() const
{
    // Names start with an 8-digit sequence number, so name order is insertion order.
    return m_dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
}

// Hex never contains '-', so the suffix "-42.json" of key "B" cannot match the file of key "AB"
// ending in "-4142.json".
QString SimStore::fileOf(const QString& key) const
{
    const QString suffix = QLatin1Char('-') + keyName(key) + QStringLiteral(".json");
    for (const QString& f : files()) {
        if (f.endsWith(suffix))
            return m_dir.filePath(f);
    }
    return {};
}

bool SimStore::put(const QString& key, const QJsonObject& item)
{
    // The old file is removed before the next number is chosen, so a replaced item takes the end
    // position.
    const QString old = fileOf(key);
    if (!old.isEmpty())
        QFile::remove(old);
    const QStringList existing = files();
    // The new number is one past the last file's number. For example, a last file of 00000007-…
    // gives 8, and an empty folder gives 1.
    const int next = existing.isEmpty() ? 1 : existing.last().left(8).toInt() + 1;
    const QString name = QStringLiteral("%1-%2.json").arg(next, 8, 10, QLatin1Char('0')).arg(keyName(key));
    // QSaveFile writes to a temporary file and only commit() puts the file in place, so a failed
    // write leaves no half-written item.
    QSaveFile f(m_dir.filePath(name));
    const QByteArray bytes = QJsonDocument(item).toJson();
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

bool SimStore::take(const QString& key, QJsonObject* item)
{
    const QString path = fileOf(key);
    if (path.isEmpty())
        return false;
    if (item) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            *item = QJsonDocument::fromJson(f.readAll()).object();
    }
    return QFile::remove(path);
}

// Files that cannot be opened are skipped. Content that is not a JSON object reads as an empty
// object.
QList<QJsonObject> SimStore::all() const
{
    QList<QJsonObject> items;
    for (const QString& name : files()) {
        QFile f(m_dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            items << QJsonDocument::fromJson(f.readAll()).object();
    }
    return items;
}

QList<QJsonObject> SimStore::takeAll()
{
    const QList<QJsonObject> items = all();
    for (const QString& name : files())
        QFile::remove(m_dir.filePath(name));
    return items;
}
