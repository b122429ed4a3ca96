#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// What the lists of the maintenance window show: the slips received between two dates (backup,
// delete and export tabs) and the slips staged from a file (restore and import tabs). Every row's
// key is the slip's CAR; cells come in the order of the matching columns() list.
class SlipLists
{
public:
    struct Row
    {
        QString car;
        QStringList cells;
    };

    // Positions in the backup and export lists; the first five are those of every list.
    enum Column { Document, ApplicationNumber, SlipDate, SlipNumber, Payer, Series, Status, Response, Total };

    static QStringList backupColumns();
    static QStringList exportColumns();
    static QStringList deleteColumns();
    static QStringList stagedColumns();

    explicit SlipLists(Database& db) : m_db(db) {}

    // Slips with a known payment code received from `from` to `to` (both included).
    QList<Row> backupRows(const QDate& from, const QDate& to);
    // Every slip received in the period, also one whose payment code is unknown or missing.
    QList<Row> exportRows(const QDate& from, const QDate& to);
    // As the backup list, with the response code itself in "Respon" and no total.
    QList<Row> deleteRows(const QDate& from, const QDate& to);
    // Staged slips (tmpSSPCP) with a known payment code, in the order they were read.
    QList<Row> stagedRows();

private:
    enum class Shape { Backup, Export, Delete, Staged };
    QList<Row> rows(Shape shape, const QDate& from, const QDate& to);

    Database& m_db;
};
