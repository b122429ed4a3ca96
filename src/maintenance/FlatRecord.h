#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

struct StagedSlip;

// One record (line) of an SSPCP flat file with its fixed-position fields cut out as the importers
// take them: positions are 1-based and count single-byte characters, fields are trimmed of blanks
// on both sides, and a line that ends early gives short or empty fields.
class FlatRecord
{
public:
    explicit FlatRecord(const QString& line) : m_line(line) {}

    // "ENV00101", "CRE00201", ...
    QString kind() const { return m_line.left(8); }
    // The qualifier of CRE00201/CRE00301/CRE00401 records at (9, 3), trimmed.
    QString qualifier() const { return field(9, 3); }
    QString field(int start, int length) const;
    QString raw(int start, int length) const { return m_line.mid(start - 1, length); }

    // A record cut short reads as other values (an amount "000000075" of a cut "000000075000000"),
    // and one running past its layout is no record the writer made: the reason to refuse the
    // record `name` ("CRE00201 ACK") when it is not `length` characters long, or, with
    // `atLeast`, shorter than that; empty when it is as long as it must be.
    QString lengthProblem(const QString& name, int length, bool atLeast = false) const;

    // A date written "yyyyMMdd" (exactly eight digits); invalid otherwise.
    static QDate date(const QString& digits);
    // The first day of a month written "yyyyMM" (exactly six digits); invalid otherwise.
    static QDate month(const QString& digits);
    // An amount as the writer writes it (zero-filled digits, "." before decimals); blank is 0.
    // False when the text is no number.
    static bool amount(const QString& text, double* value);
    // "hh:mm" of a time written "hhmm"; empty when it is not one.
    static QString time(const QString& digits);
    // KOD_P of the payment code of CRE00201 PQ: a number as a number, any other text as it is (so
    // the staging list can name it as unknown), null when blank.
    static QVariant paymentCode(const QString& code);

    // The importer's document field of CRE00101, trimmed: KOD_IM, REG_IM and TAN_AP are its
    // characters 1-6, 7-12 and 13-20, NOM_AP its last six (each trimmed).
    static void splitDocument(StagedSlip& slip, const QString& document);

    // The payer record (CRE00401 PR, or IM in the older layout): identity kind at 18, NPWP at 19,
    // then the name and the two address lines of the given widths. False, with the reason, when
    // the identity kind is not a digit (nothing is taken then).
    bool takePayer(StagedSlip& slip, int nameWidth, int addressWidth, QString* why) const;

private:
    QString m_line;
};
