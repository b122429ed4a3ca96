#pragma once
#include "core/CellOrder.h"
#include "core/SlipStatus.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;
class Statement;

// The slip lists of the windows that move slips along their road (EDIFACT build and cancel, the
// communication queue and the sent slips): one row per slip whose payment code is known
// (kode_pembayaran), keyed by CAR, newest receipt date first (the latest reference first within a
// day), with the cells of columns().
//
// Dates are shown day first, amounts grouped; a null column leaves its cell empty. A failing
// query gives the rows read so far and is logged.
class SlipListing
{
public:
    struct Row
    {
        QString car;
        QStringList cells;
    };

    enum Column {
        Document,
        ApplicationDate,
        ApplicationNumber,
        SlipDate,
        SlipNumber,
        Series,
        Payer,
        Status,
        Response,
        Total
    };

    // Which slips a list holds.
    struct Filter
    {
        QList<SlipStatus> statuses;
        // The slips in none of `statuses` (a slip without a status is in no list).
        bool allBut = false;
        // Only this slip, when given.
        QString car;
        // What "Tgl Pengajuan" shows for a slip without a basis document: the date of the importer's
        // application (the EDIFACT window) or the slip's receipt date (the communication window).
        enum class ApplicationDate { Application, Receipt };
        ApplicationDate applicationDate = ApplicationDate::Application;
    };

    // "Dokumen" ... "Total"; a list with a result column adds it itself.
    static QStringList columns();

    // How each of columns() sorts, and its widest usual cell (empty where the heading is wider; a
    // long name for the free texts): a long list sizes its columns from these instead of reading
    // every row.
    static QList<CellOrder::Kind> columnKinds();
    static QStringList widestCells();

    static QList<Row> rows(Database& db, const Filter& filter);
    // The "where" condition of the filter over SSPCP a, its values appended to `params`.
    static QString condition(const Filter& filter, QVariantList* params);

    // What the database orders `column` by, over SSPCP a, the way the column's cells sort: dates as
    // "yyyyMMdd" text, texts without regard to case, the total as a number; null where the cell is
    // empty.
    static QString sortExpression(Column column, const Filter& filter);

    // What a row is read from: the columns of a slip (SSPCP a) and its document (kode_pembayaran b),
    // ending in their "from" clause, for "select <selectedColumns()> where ...".
    static QString selectedColumns();
    // The row of a statement over selectedColumns() whose first column is column `first`, its
    // "Tgl Pengajuan" as `filter` says.
    static Row readRow(const Statement& st, int first, const Filter& filter);
};
