#pragma once
#include "core/SlipStatus.h"
#include "edifact/EdifactBatch.h"

#include <QList>
#include <QStringList>

class Database;

// The slips one list of the EDIFACT window holds: those in one status (READY, QUEUED) whose
// payment code is known, newest receipt date first, as EdifactBatch::columns() cells.
//
// Loading reads only the rowids in list order, from the status index (TRA, TAN_RB, KOD_P): a
// million slips with forty thousand READY ones load in milliseconds and a few hundred kilobytes.
// Rows are read when asked for, a page at a time.
class EdifactSlipList
{
public:
    EdifactSlipList(Database& db, SlipStatus status) : m_db(db), m_status(status) {}

    // False when the query fails (logged); the list is empty then.
    bool load();
    int count() const { return int(m_ids.size()); }
    qint64 id(int row) const { return m_ids.value(row); }
    // `rows` rows from `first` on, in list order.
    QList<EdifactBatch::Row> rows(int first, int rows);
    // The cells of one column for every row, in list order.
    QStringList column(int column);
    // Place i takes the row that stood at newOrder[i].
    void reorder(const QList<int>& newOrder);

private:
    Database& m_db;
    SlipStatus m_status;
    QList<qint64> m_ids;
};
