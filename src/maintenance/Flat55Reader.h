#pragma once
#include "maintenance/LineProblem.h"
#include "maintenance/StagedSlip.h"
#include "maintenance/WorkProgress.h"

#include <QDateTime>
#include <QHash>
#include <QString>

// Reads an SSPCP flat file of the older generation (5.5): one slip per file, fields collected over
// the whole file (a record that comes twice: the last one counts). Its 14 levy codes map to 12
// amount columns (CDL, CDB and CDP add up in JUM_P5). The bank code and location come from this
// installation's settings, not from the file; the slip is new: TRA "EDIT", TAN_C and WAK_C now.
//
// The slip is read whole or not at all: an amount, a date or an identity kind that cannot be read,
// a CR inside a line, a record cut before the end of a field taken from it, or a file without the
// bank reference or receipt date, is reported with its line. A second slip in the file (anything
// after UNZ00101, or a second ENV00101) is refused at its first line and its records are not
// read; the first slip stands on its own.
class Flat55Reader
{
public:
    struct Context
    {
        QString kodBank; // setting kode_bank
        QString lokBank; // setting lokasi_bank
        QDateTime now;
    };

    // The 12 amount columns a 5.5 file fills.
    static const QStringList& amountColumns();

    explicit Flat55Reader(const Context& context) : m_context(context) {}

    // False when the file cannot be read (errorString()) or the progress stopped it. On success,
    // slip() holds the slip when no problem refused it (hasSlip()).
    bool read(const QString& path, const WorkProgress& progress = {});

    bool hasSlip() const { return m_hasSlip; }
    const StagedSlip& slip() const { return m_slip; }
    const QList<LineProblem>& problems() const { return m_problems; }
    bool stopped() const { return m_stopped; }
    QString errorString() const { return m_error; }

private:
    void take(int line, const QString& text);
    void refuse(int line, const QString& reason);
    void finish(int lastLine);

    Context m_context;
    StagedSlip m_slip;
    QHash<QString, double> m_levies; // by code, the last line of each code
    struct Party
    {
        QString npwp, ntpn, ntb;
    };
    QHash<QString, Party> m_parties; // VAT, LXT, ICT lines
    bool m_bad = false;
    bool m_hasSlip = false;
    QList<LineProblem> m_problems;
    bool m_stopped = false;
    QString m_error;
};
