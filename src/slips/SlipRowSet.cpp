/*
 * Walks the slips one at a time without holding a result set. The order is newest receipt date
 * first, with rowid descending within a date and undated slips last. Each move runs one LIMIT 1
 * query through take, starting from the current row's rowid and TAN_RB. The position and count
 * behind the page label are kept by hand: the count starts from SlipCount and grows when moves
 * pass it, and jumps recount their place with rowsBefore.
 */
#include "slips/SlipRowSet.h"

#include "core/SlipCount.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "slips/SlipsLog.h"

namespace {
// The set's order and its reverse; both are walked straight along the receipt-date index, whose
// entries end in the rowid.
const QString kForward = QStringLiteral(" ORDER BY TAN_RB DESC, rowid DESC LIMIT 1");
const QString kBackward = QStringLiteral(" ORDER BY TAN_RB ASC, rowid ASC LIMIT 1");
} // namespace

bool SlipRowSet::open()
{
    // The kept count, not count(*): counting a million slips costs a tenth of a second warm and
    // half a second from a cold disk.
    m_open = true;
    // The kept count can lag behind rows added elsewhere; the moves below raise it when the
    // position passes it.
    m_count = static_cast<int>(SlipCount::read(m_db));
    first();
    // Always true, even for an empty set that first leaves before the first row.
    return true;
}

void SlipRowSet::close()
{
    m_open = false;
    m_count = 0;
    standBeforeFirst();
}

bool SlipRowSet::take(const QString& sql, const QVariantList& params)
{
    if (!m_open)
        return false;
    Statement st(m_db, QStringLiteral("SELECT rowid, TAN_RB FROM SSPCP ") + sql);
    st.bindAll(params);
    // On no row the place, rowid and key stay as they were, so callers can chain alternatives with
    // ||.
    if (!st.next()) {
        if (!st.error().isEmpty())
            qCWarning(lcSlips) << "slip row set move failed:" << st.error();
        return false;
    }
    m_rowid = st.value(0).toLongLong();
    m_key = st.value(1);
    m_place = Place::OnRow;
    return true;
}

int SlipRowSet::rowsBefore(const QVariant& key, qint64 rowid)
{
    // Undated rows come after all dated ones, so every dated row and each undated row of higher
    // rowid lies before this one.
    if (key.isNull())
        return m_db.scalar(QStringLiteral("SELECT count(*) FROM SSPCP WHERE TAN_RB IS NOT NULL")).toInt() +
               m_db.scalar(QStringLiteral("SELECT count(*) FROM SSPCP WHERE TAN_RB IS NULL AND rowid > ?"), {rowid})
                   .toInt();
    // e.g. rows (date B, 5), (date B, 3), (date A, 9) with B after A: for (B, 3) no row is later
    // and one has date B and a higher rowid, so position 2.
    return m_db.scalar(QStringLiteral("SELECT count(*) FROM SSPCP WHERE TAN_RB > ?"), {key}).toInt() +
           m_db.scalar(QStringLiteral("SELECT count(*) FROM SSPCP WHERE TAN_RB = ? AND rowid > ?"), {key, rowid})
               .toInt();
}

void SlipRowSet::standBeforeFirst()
{
    m_place = Place::BeforeFirst;
    m_position = 0;
    m_rowid = 0;
    m_key = QVariant();
}

void SlipRowSet::standAfterLast()
{
    m_place = Place::AfterLast;
    m_position = m_count + 1;
    m_rowid = 0;
    m_key = QVariant();
}

// Slips without a receipt date come last. Each engine puts NULL at its own end of an order, so
// the ends of the set are taken part by part.
void SlipRowSet::first()
{
    // The newest dated row comes first, or else the undated row with the highest rowid.
    if (take(QStringLiteral("WHERE TAN_RB IS NOT NULL") + kForward, {}) ||
        take(QStringLiteral("WHERE TAN_RB IS NULL ORDER BY rowid DESC LIMIT 1"), {}))
        m_position = 1;
    else
        standBeforeFirst();
}

void SlipRowSet::last()
{
    if (take(QStringLiteral("WHERE TAN_RB IS NULL ORDER BY rowid ASC LIMIT 1"), {}) ||
        take(QStringLiteral("WHERE TAN_RB IS NOT NULL") + kBackward, {})) {
        // A last row exists, so the count is at least 1 even when the kept count was 0.
        m_count = qMax(m_count, 1);
        m_position = m_count;
    } else {
        standAfterLast();
    }
}

void SlipRowSet::next()
{
    if (m_place == Place::BeforeFirst) {
        first();
        return;
    }
    if (m_place == Place::AfterLast)
        return;
    const QVariant key = m_key;
    const qint64 rowid = m_rowid;
    bool found;
    if (key.isNull()) {
        found = take(QStringLiteral("WHERE TAN_RB IS NULL AND rowid < ? ORDER BY rowid DESC LIMIT 1"), {rowid});
    } else {
        // Same date with a lower rowid, then the next older date, then the first undated row.
        found = take(QStringLiteral("WHERE TAN_RB = ? AND rowid < ? ORDER BY rowid DESC LIMIT 1"), {key, rowid}) ||
                take(QStringLiteral("WHERE TAN_RB < ?") + kForward, {key}) ||
                take(QStringLiteral("WHERE TAN_RB IS NULL ORDER BY rowid DESC LIMIT 1"), {});
    }
    if (!found) {
        standAfterLast();
        return;
    }
    // Rows added behind the program's back still get a page number that makes sense.
    ++m_position;
    m_count = qMax(m_count, m_position);
}

void SlipRowSet::previous()
{
    if (m_place == Place::AfterLast) {
        last();
        return;
    }
    if (m_place == Place::BeforeFirst)
        return;
    const QVariant key = m_key;
    const qint64 rowid = m_rowid;
    bool found;
    if (key.isNull()) {
        // An undated row steps back to a higher rowid or, from the first undated row, to the
        // oldest dated row, which is the last dated one.
        found = take(QStringLiteral("WHERE TAN_RB IS NULL AND rowid > ? ORDER BY rowid ASC LIMIT 1"), {rowid}) ||
                take(QStringLiteral("WHERE TAN_RB IS NOT NULL") + kBackward, {});
    } else {
        // Same date with a higher rowid, then the row with the lowest rowid of the nearest newer
        // date.
        found = take(QStringLiteral("WHERE TAN_RB = ? AND rowid > ? ORDER BY rowid ASC LIMIT 1"), {key, rowid}) ||
                take(QStringLiteral("WHERE TAN_RB > ?") + kBackward, {key});
    }
    if (!found) {
        standBeforeFirst();
        return;
    }
    m_position = qMax(1, m_position - 1);
}

bool SlipRowSet::moveToRowid(qint64 rowid)
{
    if (!take(QStringLiteral("WHERE rowid = ?"), {rowid}))
        return false;
    m_position = rowsBefore(m_key, m_rowid) + 1;
    m_count = qMax(m_count, m_position);
    return true;
}

bool SlipRowSet::moveToCar(const QString& car)
{
    // When several rows share the CAR, the first in the set's order is taken.
    if (!take(QStringLiteral("WHERE CAR = ?") + kForward, {car}))
        return false;
    m_position = rowsBefore(m_key, m_rowid) + 1;
    m_count = qMax(m_count, m_position);
    return true;
}

void SlipRowSet::noteInserted(qint64 rowid)
{
    if (!m_open)
        return;
    ++m_count;
    // The count has already been raised even when the row cannot be found.
    if (!moveToRowid(rowid))
        standBeforeFirst();
}

void SlipRowSet::noteRemoved()
{
    m_count = qMax(0, m_count - 1);
    standBeforeFirst();
}

void SlipRowSet::refresh()
{
    if (m_place != Place::OnRow)
        return;
    const QVariant before = m_key;
    const qint64 rowid = m_rowid;
    if (!take(QStringLiteral("WHERE rowid = ?"), {rowid})) {
        // A row deleted elsewhere is counted out as if it had been removed here.
        noteRemoved();
        return;
    }
    // Only a new receipt date moves the row; counting is skipped when it stayed.
    if (before != m_key || before.isNull() != m_key.isNull())
        m_position = rowsBefore(m_key, m_rowid) + 1;
}

SlipRecord SlipRowSet::record() const
{
    return m_place == Place::OnRow ? SlipRecord::read(m_db, m_rowid) : SlipRecord();
}

QString SlipRowSet::pageLabel() const
{
    // e.g. the third row of 120 gives "Halaman 3 dari 120"; before the first row the position
    // shows 0.
    return QStringLiteral("Halaman %1 dari %2").arg(m_position).arg(m_count);
}
