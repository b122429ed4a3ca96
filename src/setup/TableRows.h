#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class Database;
class Statement;

// Every row of every table of a database, walked without knowing the tables: whatever table a
// later layout adds comes along. Both engines on either side: the file numbers every row itself
// (its rowid), the server numbers the rows of most tables in a `rowid` column and those of
// USER_LIST in User_id, and keeps the few count tables without a number. A row's number travels
// with it wherever the source has one, so rows keep their order and the references between
// tables (responses to slips, logs to users) stay right.
namespace TableRows {
// A table as the source holds it: its name, its columns in table order (the server's `rowid`
// column is not among them) and whether its rows carry a row number.
struct Shape
{
    QString name;
    QStringList columns;
    bool numbered = false;
};

// The highest number each numbering of the source ever gave, by lower-case table name, so that a
// number given once (a user removed since) is never given again.
using Numbering = QHash<QString, qint64>;

// Takes one row: its number (0 when its table has none) and its values in the shape's column
// order. A text it returns stops the walk with that reason.
using RowSink = std::function<QString(qint64 rowNumber, const QVariantList& values)>;

// Reads the tables of an open database. The caller keeps the reading to one moment (one read
// transaction) when other connections may write meanwhile.
class Reader
{
public:
    explicit Reader(Database& db);

    // Every table, by name.
    QList<Shape> tables();
    qint64 count(const Shape& table);
    // The rows of the table, in row number order where they have one. "" or the reason (Indonesian)
    // the walk stopped.
    QString read(const Shape& table, const RowSink& sink);
    Numbering numbering();

private:
    Database& m_db;
    QHash<QString, QString> m_identities; // the server's identity column by lower-case table name
};

// Writes the rows of one table of the source into the same table of a target that has the
// target's layout laid already, within the caller's transaction. The rows the layout came with
// (the shipped reference rows) give way to the source's. A target whose table lacks a column of
// the source refuses before anything is written; a row the target refuses stops the copy with
// its table and row number named. On a server the rows go in batches, one statement each.
class Writer
{
public:
    Writer(Database& target, const Shape& source);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Checks the target's table and empties it. "" or the reason.
    QString begin();
    QString add(qint64 rowNumber, const QVariantList& values);
    // Sends what is left and checks the target holds as many rows as were added.
    QString finish();
    qint64 written() const { return m_written; }

    // After every table: numbers given next in the target come after every number copied and
    // every number `given` by the source.
    static QString continueNumbering(Database& target, const Numbering& given);

private:
    QString send();

    Database& m_target;
    Shape m_shape;
    QStringList m_targets; // the columns written, the row number last where it is written
    bool m_withRowNumber = false;
    int m_perStatement = 1;
    QList<QByteArray> m_keys;
    std::unique_ptr<Statement> m_insert;
    QList<QVariantList> m_batch;
    QList<qint64> m_rowNumbers;
    qint64 m_added = 0;
    qint64 m_written = 0;
};

// Told while a long table is copied (copied < total) and when a table is done (copied == total).
using Progress = std::function<void(const QString& table, qint64 copied, qint64 total)>;

// The reader's tables into the target, in the reader's order, then the numbering, within the
// caller's transaction on the target. "" or the reason the copy stopped.
QString copyAll(Reader& source, Database& target, const Progress& progress = {});
} // namespace TableRows
