/*
 * Shows a row's creation date and maker in two sunken, mouse-selectable labels laid out as a form.
 * showRow() converts a stored date with displayDate(). showNew() formats a clock time in the same
 * day-first form, so new and stored rows look alike.
 */
#include "admin/ui/CreatedStamp.h"

#include <QDateTime>
#include <QFormLayout>
#include <QLabel>

CreatedStamp::CreatedStamp(const QString& dateCaption, QWidget* parent)
    : QWidget(parent), m_date(new QLabel(this)), m_maker(new QLabel(this))
{
    m_date->setObjectName(QStringLiteral("lblDibuatTgl"));
    m_maker->setObjectName(QStringLiteral("lblDibuatOleh"));
    for (QLabel* value : {m_date, m_maker}) {
        value->setFrameShape(QFrame::StyledPanel);
        value->setFrameShadow(QFrame::Sunken);
        // Each label is 24 average characters wide, so a date with its time fits and an empty
        // label keeps its width.
        value->setMinimumWidth(fontMetrics().averageCharWidth() * 24);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    auto* layout = new QFormLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(dateCaption, m_date);
    layout->addRow(QStringLiteral("Dibuat Oleh"), m_maker);
}

QString CreatedStamp::displayDate(const QString& storedDate)
{
    // Cut and put together rather than parsed: the lists show this for every one of thousands of rows.
    const bool stored =
        storedDate.size() >= 10 && storedDate.at(4) == QLatin1Char('-') && storedDate.at(7) == QLatin1Char('-');
    if (!stored)
        return storedDate;
    // For "yyyy-MM-dd HH:mm:ss", mid(8,2) is the day, mid(5,2) the month, left(4) the year, and
    // mid(10) keeps " HH:mm:ss" with its leading blank.
    return storedDate.mid(8, 2) + QLatin1Char('-') + storedDate.mid(5, 2) + QLatin1Char('-') + storedDate.left(4) +
           storedDate.mid(10);
}

void CreatedStamp::showRow(const QString& storedDate, const QString& maker)
{
    m_date->setText(displayDate(storedDate));
    m_maker->setText(maker);
}

void CreatedStamp::showNew(const QDateTime& now, const QString& maker)
{
    // This is the same text displayDate() produces from a stored date.
    m_date->setText(now.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")));
    m_maker->setText(maker);
}

void CreatedStamp::clear()
{
    m_date->clear();
    m_maker->clear();
}

QString CreatedStamp::dateText() const
{
    return m_date->text();
}

QString CreatedStamp::makerText() const
{
    return m_maker->text();
}
