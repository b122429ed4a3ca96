#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class Database;

// The searches of the three lookup windows and what a chosen row writes into the entry form.
// Every typed text reaches the database as a bound parameter. Rows come back as the cells of the
// window's columns, in order; a failing query gives no rows (and is logged).
//
// The chosen values are keyed by the entry form's control names; the form applies the ones it has.
class ReferenceSearch
{
public:
    // "Kode Kantor", "Nama Lokal", "Nomor EDI", "K.P.B.C".
    static QStringList officeColumns();
    static QList<QStringList> offices(Database& db, const QString& code, const QString& name);
    static QMap<QString, QString> officeChoice(const QStringList& row);

    // "Nama Importir", "Kode ID" (the kind's name), "NPWP" (shown grouped), "Kode Kantor",
    // "Nomor Register", "Alamat 1", "Alamat 2", "Kodepos".
    static QStringList payerColumns();
    static QList<QStringList> payers(Database& db, const QString& name, const QString& identity);
    static QMap<QString, QString> payerChoice(const QStringList& row);

    // "Uraian Detil", "kode".
    static QStringList detailColumns();
    // The details of `account` ("412119", "411519", "423216") flagged for the receipt kind, a
    // picker entry such as "01-IMPOR" whose first three characters are its code. A code narrows
    // to that code; a description of more than one character to the details containing it.
    static QList<QStringList> details(Database& db, const QString& account, const QString& receiptKind,
                                      const QString& code, const QString& description);
    // The detail box an account fills ("txtDET_P5" for "412119", ...); "" for any other account.
    static QString detailBox(const QString& account);
    // The levy box whose amount decides the choice ("txtJUM_P5" for "412119", ...).
    static QString amountBox(const QString& account);
    // The detail box gets the row's code, or is emptied when the line's amount reads as 0.
    static QMap<QString, QString> detailChoice(const QString& account, const QString& lineAmount,
                                               const QStringList& row);
    // The flag column of KOD_DETAKUN for a receipt kind's name; "" for a name that has none, which
    // can then never reach the statement.
    static QString flagColumn(const QString& kindName);
};
