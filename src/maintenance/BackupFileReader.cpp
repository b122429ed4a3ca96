/*
 * Turns a backup file into groups of one slip line plus the response lines below it, and passes
 * each sound group to the caller's handler. read() sends every line from FileLines through one
 * callback. A line starting with X closes the open group through finishGroup() and opens the next
 * through startGroup(); any other line goes to addResponse(). The open group and its state are
 * kept in m_open, m_groupBad and m_group. m_seenCars maps each CAR already passed on to its line,
 * and each rejected line lands in m_problems.
 */
#include "maintenance/BackupFileReader.h"

#include "core/SlipValueRule.h"
#include "maintenance/BackupField.h"
#include "maintenance/FileLines.h"

#include <QDate>

namespace {
// A null value gives an empty string, so a missing field reads as empty text.
QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}
} // namespace

BackupFileReader::BackupFileReader(const BackupLayout& slips, const BackupLayout& responses)
    : m_slips(slips), m_responses(responses)
{
    // A column that is missing leaves -1 here, and QList::value(-1) later yields a null QVariant,
    // so that field reads as empty.
    m_kodBank = m_slips.indexOf(QStringLiteral("KOD_BANK"));
    m_lokBank = m_slips.indexOf(QStringLiteral("LOK_BANK"));
    m_refBank = m_slips.indexOf(QStringLiteral("REF_BANK"));
    m_tanRb = m_slips.indexOf(QStringLiteral("TAN_RB"));
    m_car = m_slips.indexOf(QStringLiteral("CAR"));
    m_nomRef = m_responses.indexOf(QStringLiteral("NOM_REF"));
}

// Every value must be closed by a bar, so the bar count is the field count. With five columns and
// legacyCount 3, a slip line with three or five bars passes and one with four fails. Response
// lines never get the shorter form.
bool BackupFileReader::parse(const QString& line, const BackupLayout& layout, bool slip, QVariantList* values,
                             QString* why) const
{
    *why = FileLines::strayCarriageReturn(line);
    if (!why->isEmpty())
        return false;
    if (!line.endsWith(QLatin1Char('|'))) {
        *why = QStringLiteral("tidak diakhiri tanda | (baris terpotong?)");
        return false;
    }
    const int count = static_cast<int>(line.count(QLatin1Char('|')));
    const int full = static_cast<int>(layout.columns.size());
    if (count != full && !(slip && layout.legacyCount > 0 && count == layout.legacyCount)) {
        *why = QStringLiteral("berisi %1 kolom, seharusnya %2").arg(count).arg(full);
        return false;
    }
    values->clear();
    values->reserve(count);
    const QStringView text(line);
    qsizetype from = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype bar = text.indexOf(QLatin1Char('|'), from);
        QString reason;
        // The value is read straight into a new last element, so on failure values holds a partial
        // row.
        if (!BackupField::read(text.sliced(from, bar - from), layout.kinds.at(i), &values->emplace_back(), &reason)) {
            *why = QStringLiteral("kolom %1 %2").arg(layout.columns.at(i), reason);
            return false;
        }
        from = bar + 1;
    }
    return true;
}

// The group is opened even when its slip line is rejected. Its responses are then reported against
// it instead of joining an earlier slip, and m_groupBad makes finishGroup() drop it.
bool BackupFileReader::startGroup(int line, const QString& lineText)
{
    m_open = true;
    m_groupBad = false;
    // Emptied in place: the lists keep their room for the next group's values.
    m_group.line = line;
    m_group.car.clear();
    m_group.nomRef.clear();
    m_group.slip.clear();
    m_group.responses.clear();
    QString why;
    if (!parse(lineText, m_slips, true, &m_group.slip, &why)) {
        m_groupBad = true;
        m_problems.append({line, why + QStringLiteral("; SSPCP ini beserta responnya tidak dibaca")});
        return false;
    }
    // A legacy line has fewer values than columns, so the loop stops at the shorter list. The
    // first refusal rejects the slip.
    for (qsizetype i = 0; i < m_group.slip.size() && i < m_slips.columns.size(); ++i) {
        if (const QString refused = SlipValueRule::refusal(m_slips.columns.at(i), m_group.slip.at(i));
            !refused.isEmpty()) {
            m_groupBad = true;
            m_problems.append({line, refused + QStringLiteral("; SSPCP ini beserta responnya tidak dibaca")});
            return false;
        }
    }
    const QString kodBank = text(m_group.slip.value(m_kodBank));
    const QString lokBank = text(m_group.slip.value(m_lokBank));
    const QString refBank = text(m_group.slip.value(m_refBank));
    // TAN_RB may carry a time after the date; only the first ten characters are parsed.
    const QString day = text(m_group.slip.value(m_tanRb)).left(10);
    const QDate tanRb = QDate::fromString(day, Qt::ISODate);
    if (refBank.trimmed().isEmpty() || !tanRb.isValid()) {
        m_groupBad = true;
        m_problems.append(
            {line, QStringLiteral("tanpa nomor atau tanggal SSPCP (REF_BANK, TAN_RB); SSPCP ini tidak dibaca")});
        return false;
    }
    // CAR is derived from the other four, as the database keeps it; a stale CAR in the file must
    // not decide which stored slip a restore replaces.
    // A valid day is yyyy-MM-dd here.
    const QString bank = kodBank + lokBank + refBank;
    // Year, month and day sit at offsets 0, 5 and 8 of the ISO day. CAR orders them day, month,
    // year and NOM_REF year, month, day, both after the bank code.
    const QStringView year = QStringView(day).first(4), month = QStringView(day).sliced(5, 2),
                      dayOfMonth = QStringView(day).sliced(8, 2);
    m_group.car = QString(bank).append(dayOfMonth).append(month).append(year);
    m_group.nomRef = QString(bank).append(year).append(month).append(dayOfMonth);
    if (m_car >= 0)
        m_group.slip[m_car] = m_group.car;
    // m_seenCars holds only groups already passed on. A duplicate is therefore reported with the
    // line of the first accepted copy, and a slip whose earlier twin was rejected is still read.
    if (const auto seen = m_seenCars.constFind(m_group.car); seen != m_seenCars.constEnd()) {
        m_groupBad = true;
        m_problems.append({line, QStringLiteral("SSPCP %1 sudah ada di baris %2; yang ini tidak dibaca")
                                     .arg(m_group.car)
                                     .arg(seen.value())});
        return false;
    }
    return true;
}

void BackupFileReader::addResponse(int line, const QString& lineText)
{
    if (!m_open) {
        m_problems.append({line, QStringLiteral("baris respon tanpa baris SSPCP di atasnya; tidak dibaca")});
        return;
    }
    // One bad or foreign response marks the group bad. Responses kept so far are dropped with it,
    // and later ones are only reported.
    if (m_groupBad) {
        m_problems.append({line, QStringLiteral("respon SSPCP baris %1 yang tidak dibaca").arg(m_group.line)});
        return;
    }
    QVariantList values;
    QString why;
    if (!parse(lineText, m_responses, false, &values, &why)) {
        m_groupBad = true;
        m_problems.append(
            {line, why + QStringLiteral("; SSPCP baris %1 beserta responnya tidak dibaca").arg(m_group.line)});
        return;
    }
    const QString nomRef = text(values.value(m_nomRef));
    if (nomRef != m_group.nomRef) {
        m_groupBad = true;
        m_problems.append({line, QStringLiteral("respon untuk %1, bukan untuk SSPCP baris %2; SSPCP itu beserta "
                                                "responnya tidak dibaca")
                                     .arg(nomRef, QString::number(m_group.line))});
        return;
    }
    m_group.responses.append(values);
}

// Returns true when there is nothing to pass on, so only the handler's false stops reading. An
// empty handler accepts every group.
bool BackupFileReader::finishGroup(const GroupHandler& onGroup)
{
    if (!m_open)
        return true;
    m_open = false;
    if (m_groupBad)
        return true;
    m_seenCars.insert(m_group.car, m_group.line);
    ++m_groups;
    return !onGroup || onGroup(m_group);
}

bool BackupFileReader::read(const QString& path, const GroupHandler& onGroup, const WorkProgress& progress)
{
    m_problems.clear();
    m_seenCars.clear();
    m_stopped = false;
    m_error.clear();
    m_open = false;
    m_groups = 0;

    FileLines lines;
    lines.acceptUtf8(true);
    const bool complete = lines.read(
        path,
        [&](int number, const QString& line) {
            if (!line.startsWith(QLatin1Char('X'))) {
                addResponse(number, line);
                return true;
            }
            // A new slip line first passes on the group above it. If the handler refuses, the
            // callback returns false and FileLines stops.
            if (!finishGroup(onGroup))
                return false;
            startGroup(number, line);
            return true;
        },
        progress);
    m_utf8 = lines.readAsUtf8();
    // The last group has no slip line after it, so it is finished here. When reading was already
    // cut short, it is not passed on. Without a file error, false means the handler or the
    // progress stopped the reading.
    if (!complete || !finishGroup(onGroup)) {
        m_stopped = lines.errorString().isEmpty();
        m_error = lines.errorString();
        return false;
    }
    return true;
}
