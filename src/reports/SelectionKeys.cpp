/*
 * Keeps the trimmed, first-seen keys with a map from each key to its place, and builds the
 * placeholder text a chunk of them is bound into.
 */
#include "reports/SelectionKeys.h"

SelectionKeys::SelectionKeys(const QStringList& keys)
{
    for (const QString& raw : keys) {
        const QString key = raw.trimmed();
        if (key.isEmpty() || m_position.contains(key))
            continue;
        // The place is taken before the append, so it equals the key's index in m_keys.
        m_position.insert(key, int(m_keys.size()));
        m_keys.append(key);
    }
}

QString SelectionKeys::placeholders(qsizetype n)
{
    QString marks;
    marks.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i)
        marks += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    return marks;
}
