#pragma once
#include "slips/SlipRecord.h"

#include <QString>
#include <QVariant>

class Database;

// The entry form's row set over all slips, newest receipt date first (rows of one date by their
// rowid, newest first; slips without a receipt date last). Like a database cursor it can stand
// before the first row (atStart) or after the last (atEnd); an empty set is at both.
//
// It never loads the table. Each move is one query on the receipt-date index from the current
// row's key (keyset navigation), so moving costs the same on ten slips as on a hundred thousand.
// The number of rows is read from the kept slip count (SlipCount) when the set opens and then
// kept by noteInserted / noteRemoved; the position is carried along by each move and counted from the index only when
// the set jumps to a given row.
class SlipRowSet
{
public:
    explicit SlipRowSet(Database& db) : m_db(db) {}

    // Reads the number of rows and stands on the first one.
    bool open();
    void close();
    bool isOpen() const { return m_open; }

    int count() const { return m_count; }
    // 1-based place of the current row; 0 before the first row, count() + 1 after the last.
    int position() const { return m_position; }
    // rowid of the current row; 0 when the set is not on a row.
    qint64 rowid() const { return m_place == Place::OnRow ? m_rowid : 0; }
    bool onRow() const { return m_place == Place::OnRow; }

    bool atStart() const { return m_count == 0 || m_place == Place::BeforeFirst; }
    bool atEnd() const { return m_count == 0 || m_place == Place::AfterLast; }
    void first();
    void last();
    // From the first row moves before it; from the last row after it.
    void previous();
    void next();

    // Stands on the given row (and counts its position). False when there is no such row.
    bool moveToRowid(qint64 rowid);
    // Stands on the first row with that CAR; false when none has it.
    bool moveToCar(const QString& car);
    // A row was added (by this program): one more row, and the set stands on it.
    void noteInserted(qint64 rowid);
    // The current row was removed: one row fewer, and the set stands before the first row.
    void noteRemoved();
    // The current row was written again; its receipt date may have moved it.
    void refresh();

    // The current row as stored; empty when the set is not on a row.
    SlipRecord record() const;
    // "Halaman n dari N".
    QString pageLabel() const;

private:
    enum class Place { BeforeFirst, OnRow, AfterLast };

    bool take(const QString& sql, const QVariantList& params);
    int rowsBefore(const QVariant& key, qint64 rowid);
    void standBeforeFirst();
    void standAfterLast();

    Database& m_db;
    bool m_open = false;
    int m_count = 0;
    int m_position = 0;
    Place m_place = Place::BeforeFirst;
    qint64 m_rowid = 0;
    QVariant m_key; // TAN_RB of the current row, as stored
};
