#pragma once
#include "reports/ReportQuery.h"

class RecordRow;

// The parts of a slip that several reports show alike, read from a report statement's row.
struct SlipFields
{
    // The basis-document number: N_SPKBM, or for slips without one the importer office,
    // registration, approval date and number joined by `separator`.
    static QString number(const RecordRow& row, const QString& separator);
    // The basis-document date (T_SPKBM), or the slip's document date (TAN_C) for slips without one.
    static QString date(const RecordRow& row, const QString& format);
    // `prefix` followed by the instalment number; "" for slips without one.
    static QString instalment(const RecordRow& row, const QString& prefix);
    // One field per character of a boxed number: prefix + "A" ... prefix + "O" (15 boxes).
    static void insertBoxes(ReportQuery::Fields& fields, const QString& prefix, const QString& text);
    // The tax period: "X" in the field of the flagged month (names given January to December) and
    // the four digits of its year in th1 ... th4.
    static void insertTaxPeriod(ReportQuery::Fields& fields, const RecordRow& row, const char* const monthFields[12]);
    // The total in Indonesian words, as the form prints it beside the amount.
    static QString amountInWords(double total);
};
