#pragma once
#include <QHash>
#include <QString>
#include <QVariant>

class Statement;

// The current row of a report statement with its columns found by name, without regard to case,
// through an index made once per statement (a report reads a hundred columns of each of thousands
// of rows). A column the statement does not have reads as NULL.
class RecordRow
{
public:
    // Index of the statement's columns: upper-case name -> position.
    static QHash<QString, int> columnIndex(const Statement& st);

    RecordRow(const Statement& st, const QHash<QString, int>& columns) : m_st(st), m_columns(columns) {}

    QVariant value(const QString& column) const;
    // "" for NULL; whole numbers without decimals.
    QString text(const QString& column) const;
    double number(const QString& column) const { return value(column).toDouble(); }
    // NULL or only blanks.
    bool isBlank(const QString& column) const;

private:
    const Statement& m_st;
    const QHash<QString, int>& m_columns;
};
