/*
 * Fills a list and makes its text the chosen entry, or empty when the index is out of range.
 */
#include "slips/SlipFormValues.h"

void SlipFormValues::setEntries(const QString& list, const QStringList& entries, int current)
{
    m_lists.insert(list, entries);
    m_texts.insert(list, current >= 0 && current < entries.size() ? entries.at(current) : QString());
}
