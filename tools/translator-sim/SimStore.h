#pragma once
#include <QDir>
#include <QJsonObject>
#include <QList>
#include <QString>

// A folder of JSON items, each under a key (a message reference), kept in the order they were
// put in. The queue, the office's folders and the inbox are each one store.
class SimStore
{
public:
    explicit SimStore(const QDir& dir) : m_dir(dir) {}

    // Adds the item at the end; an item with the same key is replaced (and moves to the end).
    bool put(const QString& key, const QJsonObject& item);
    // Removes the item with that key; false when there was none.
    bool take(const QString& key, QJsonObject* item = nullptr);
    // Every item, oldest first.
    QList<QJsonObject> all() const;
    // Removes every item, returning them oldest first.
    QList<QJsonObject> takeAll();
    int count() const { return int(files().size()); }

private:
    QStringList files() const;
    QString fileOf(const QString& key) const;
    static QString keyName(const QString& key);

    QDir m_dir;
};
