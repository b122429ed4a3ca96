#pragma once
#include "maintenance/LineProblem.h"
#include "maintenance/StagedSlip.h"
#include "maintenance/WorkProgress.h"

#include <QString>
#include <functional>

// Reads an SSPCP flat file of the current generation (6.0, the layout the flat writer writes):
// many slips, each a group ENV00101 ... UNZ00101. Every field the file carries goes to its slip
// column; TOT, TERBILANG and CAR are computed; the customs office's names are not (the file has
// only its code). TRA is left to the staging table's default.
//
// A slip is read whole or not at all: one that has an amount, a date or an identity kind that
// cannot be read, a value wider than its column, a CR inside a line, a record longer or shorter
// than its layout, no bank reference, no document, payment, office, treasury, payer or bank
// record, or no UNZ00101 before the next group or the end of the file (a file cut short) is
// reported with its line and passed over; the rest of the file is read on.
// Records of unknown kinds and levies of unknown codes are passed over with a note.
class Flat60Reader
{
public:
    // False stops the reading (the handler could not keep the slip).
    using SlipHandler = std::function<bool(const StagedSlip&)>;

    // The levy codes of the levy lines, by line ("CUD" for line 1 ...).
    static const QStringList& levyCodes();
    // "JUM_P1" ... "JUM_Pn".
    static const QStringList& amountColumns();

    bool read(const QString& path, const SlipHandler& onSlip, const WorkProgress& progress = {});

    const QList<LineProblem>& problems() const { return m_problems; }
    bool stopped() const { return m_stopped; }
    QString errorString() const { return m_error; }
    // Slips handed over, and whether any slip of the file carried a bank reference at all.
    int slipsRead() const { return m_slips; }
    bool anyReference() const { return m_anyReference; }

private:
    void begin(int line);
    bool close(int line, const SlipHandler& onSlip);
    void take(int line, const QString& text);
    void refuse(int line, const QString& reason);
    // Refuses the slip when the ENV00101 or UNZ00101 record of `line` is not as long as its layout.
    void checkLength(int line, const QString& text, const QString& kind);
    // Sets a text column from a field of `line`, refusing the slip when the value is wider than
    // the column (see SlipSchema::width).
    void setField(int line, const QString& column, const QString& value);
    void note(int line, const QString& reason) { m_problems.append({line, reason, false}); }

    StagedSlip m_slip;
    StagedSlip m_blank; // the defaults every slip starts from
    QString m_document; // the document field of CRE00101, trimmed
    int m_documentLine = 0;
    unsigned m_records = 0; // the required records the group has shown so far
    bool m_open = false;
    bool m_bad = false;
    QList<LineProblem> m_problems;
    bool m_stopped = false;
    QString m_error;
    int m_slips = 0;
    bool m_anyReference = false;
};
