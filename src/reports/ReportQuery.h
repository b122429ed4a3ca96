#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class Database;
class RecordRow;
class SelectionKeys;
class Statement;

// The data of one report: the records of its "detail" section in print order, and the texts of
// its labels (header, footer and fixed texts taken from the settings). A report routine
// (LoadSspcpReport, ...) finds once which rows belong to the report; each record's fields are read
// and bound when a page asks for it. A selection of a hundred thousand slips therefore costs a
// list of row ids, not a hundred thousand records in memory.
//
// Records come in the order of the selection (the ticked rows, top to bottom); rows of one slip
// (its responses) in the order the subclass gives them.
//
// Field and label values are the texts the report shows ("1.500.000", "X", "12.345.678.9-012.345");
// a field without a value is "". Database failures are logged and kept in error(); a record that
// cannot be read comes back empty.
class ReportQuery
{
public:
    using Fields = QHash<QString, QString>;
    // Called after each chunk of the selection: keys looked at so far, keys in all. Returning false
    // stops the search; the report then holds the rows found so far and stopped() is true.
    using Progress = std::function<bool(int done, int total)>;

    virtual ~ReportQuery();
    ReportQuery(const ReportQuery&) = delete;
    ReportQuery& operator=(const ReportQuery&) = delete;

    // The report's own name ("RptSspcp1", "preprinted", "rekap", "Respon1").
    virtual QString reportName() const = 0;

    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // Bound fields of record `index` (0-based); empty for an index out of range.
    Fields record(int index) const;
    const Fields& labels() const { return m_labels; }
    QString label(const QString& name) const { return m_labels.value(name); }

    bool stopped() const { return m_stopped; }
    QString error() const { return m_error; }

    // Empty text or "ALL" means no status filter; anything else keeps the slips whose status is
    // exactly that word (the stored statuses are upper case, so the word is compared upper case).
    static bool filtersStatus(const QString& status);
    static QString statusValue(const QString& status) { return status.trimmed().toUpper(); }

protected:
    explicit ReportQuery(Database& db);

    // Reads and binds the fields of the row found with this id.
    virtual Fields fetch(qint64 id) const = 0;
    // Called for every row the find step reads, after its id, key and order columns.
    virtual void noteFound(const Statement& row) { Q_UNUSED(row); }

    // The slips of the selection that `from` (" from SSPCP A ... where ..." with the slip table as
    // A) holds and the status filter keeps, extra columns `extra` (", A.TOT") read for noteFound().
    void findSlips(const QString& from, const QStringList& selection, const QString& status, const Progress& progress,
                   const QString& extra = {});
    // Runs `sql` once per chunk of the selection. `sql` holds "%1" where the chunk's "?" marks go;
    // the chunk's keys are bound first, then `params`. Each row of the result starts with the row's
    // id, the selection key it belongs to and a text that orders rows of the same key.
    void findRows(const QString& sql, const SelectionKeys& selection, const QVariantList& params,
                  const Progress& progress);

    // Runs the subclass's one-row statement for `id` and hands it to `bind`; a statement prepared
    // once and kept, because a long report asks for thousands of records.
    Fields fetchWith(const QString& sql, qint64 id, const std::function<Fields(const RecordRow&)>& bind) const;

    QString setting(const QString& id) const;
    void fail(const QString& what, const QString& error) const;

    Database& m_db;
    Fields m_labels;

private:
    QList<qint64> m_rows;
    bool m_stopped = false;
    mutable QString m_error;
    mutable std::unique_ptr<Statement> m_fetch;
    mutable QString m_fetchSql;
    mutable QHash<QString, int> m_fetchColumns;
    mutable int m_cachedIndex = -1;
    mutable Fields m_cached;
};
