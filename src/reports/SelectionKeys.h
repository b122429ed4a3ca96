#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

// The slips a report works on: their CAR keys in the order the user chose them (the ticked rows of
// a list, top to bottom). Queries never paste keys into SQL: they bind them, a chunk at a time,
// into "CAR in (?,?,...)", the chunk kept well below the engine's limit of bound values.
class SelectionKeys
{
public:
    static constexpr int kChunk = 400;

    // Blank keys are dropped, and a key chosen twice counts once, at its first place.
    explicit SelectionKeys(const QStringList& keys);

    const QStringList& keys() const { return m_keys; }
    bool isEmpty() const { return m_keys.isEmpty(); }
    qsizetype size() const { return m_keys.size(); }
    // Place of a key in the selection; -1 for a key that is not in it.
    int position(const QString& key) const { return m_position.value(key, -1); }

    int chunkCount() const { return int((m_keys.size() + kChunk - 1) / kChunk); }
    QStringList chunk(int index) const { return m_keys.mid(qsizetype(index) * kChunk, kChunk); }

    // "?,?,?" for n values.
    static QString placeholders(qsizetype n);

private:
    QStringList m_keys;
    QHash<QString, int> m_position;
};
