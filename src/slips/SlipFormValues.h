#pragma once
#include "slips/FieldVisibility.h"

#include <QMap>
#include <QString>
#include <QStringList>

// What the entry form's controls hold, by objectName, without any widget: the text of every box
// and label, the entries and current text of every list, the periodic check box, and which
// basis-document boxes are shown. The slip logic reads and writes only this; the window copies
// it to and from its controls (before a logic call that reads the form, after one that fills it).
//
// A list's current entry is its text(): the window selects the entry with that text.
class SlipFormValues
{
public:
    QString text(const QString& control) const { return m_texts.value(control); }
    void setText(const QString& control, const QString& text) { m_texts.insert(control, text); }
    const QMap<QString, QString>& texts() const { return m_texts; }

    QStringList entries(const QString& list) const { return m_lists.value(list); }
    // Fills a list and makes `current` its current entry (index into `entries`; -1 selects none).
    void setEntries(const QString& list, const QStringList& entries, int current = 0);
    const QMap<QString, QStringList>& lists() const { return m_lists; }

    bool periodicChecked() const { return m_periodicChecked; }
    void setPeriodicChecked(bool checked) { m_periodicChecked = checked; }

    FieldVisibility visibility;

private:
    QMap<QString, QString> m_texts;
    QMap<QString, QStringList> m_lists;
    bool m_periodicChecked = false;
};
