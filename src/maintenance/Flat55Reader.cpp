/*
 * Reads one version 5.5 slip from a flat file into m_slip. read() resets every member, prefills
 * some text columns with empty strings, and passes each line through FileLines to a lambda that
 * stops taking records once a second slip begins. take() parses each record by kind and qualifier
 * into m_slip, m_levies (amount by code) and m_parties (the taxpayer-number lines), and calls
 * refuse() to mark the slip bad. finish() runs once after the last line taken: it adds the
 * installation's settings, sums levy amounts into their columns, picks the receipt numbers and
 * builds the key, and only then decides hasSlip().
 */
#include "maintenance/Flat55Reader.h"

#include "core/LevyLines.h"
#include "maintenance/FileLines.h"
#include "maintenance/FlatRecord.h"

#include <QHash>

namespace {
QString iso(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The levy lines the older layout carries, by their codes, and the further codes it had for
// line 5.
constexpr int kLines[] = {1, 2, 4, 5, 10, 11, 12, 13, 15, 16, 18, 19};
struct Alias
{
    const char* code;
    int line;
};
constexpr Alias kAliases[] = {{"CDB", 5}, {"CDP", 5}};

// A code of the older layout and the amount column it adds to.
struct Levy
{
    QString code;
    QString column;
};

// Built on the first call: each line of kLines in order, its own code first and then its aliases,
// so a column can appear more than once in the list.
const QList<Levy>& levies()
{
    static const QList<Levy> list = [] {
        QList<Levy> l;
        for (const int n : kLines) {
            l.append({QString::fromLatin1(LevyLines::line(n).code), LevyLines::amountColumn(n)});
            for (const Alias& a : kAliases)
                if (a.line == n)
                    l.append({QString::fromLatin1(a.code), LevyLines::amountColumn(n)});
        }
        return l;
    }();
    return list;
}

// The lines that carry a taxpayer number, and where it goes.
struct PartyLine
{
    QString code;
    QString npwpColumn;
};

// Only the lines of kLines whose extra box is a taxpayer number, in kLines order; that order
// decides which line gives the receipt numbers in finish().
const QList<PartyLine>& partyLines()
{
    static const QList<PartyLine> list = [] {
        QList<PartyLine> l;
        for (const int n : kLines)
            if (const LevyLines::Line& line = LevyLines::line(n); line.extra == LevyLines::Extra::TaxpayerNumber)
                l.append({QString::fromLatin1(line.code), LevyLines::extraColumn(line)});
        return l;
    }();
    return list;
}

// Where the last field the reader takes from a record ends. The older layout is known only by
// those fields, so a record must reach that far (a cut one would give cut values) and may run
// on. 0 for records nothing is taken from.
int takenLength(const QString& kind, const QString& qualifier)
{
    // Each length is where the last field read from that record ends, with fields counted from 1:
    // CRE00101's time at 48, four wide, ends at 51; CRE00201 PQ's code at 12, two wide, ends at
    // 13; CRE00401 CM's office at 12, six wide, ends at 17.
    static const QHash<QString, int> lengths{{QStringLiteral("CRE00101"), 51},     {QStringLiteral("CRE00201 PQ"), 13},
                                             {QStringLiteral("CRE00201 ACK"), 24}, {QStringLiteral("CRE00201 DM"), 52},
                                             {QStringLiteral("CRE00401 IM"), 123}, {QStringLiteral("CRE00401 CM"), 17}};
    // A taxpayer-number line is read up to its NTB at 58, 16 wide, ending at 73; any other levy
    // line ends with its amount at 12, 15 wide, at 26.
    if (kind == QLatin1String("CRE00301")) {
        for (const PartyLine& p : partyLines())
            if (qualifier == p.code)
                return 73;
        return 26;
    }
    // Keys are the kind alone or the kind, a space and the qualifier; any other record gives
    // QHash's default of 0 and is not length-checked.
    return lengths.value(qualifier.isEmpty() ? kind : kind + QLatin1Char(' ') + qualifier);
}
} // namespace

const QStringList& Flat55Reader::amountColumns()
{
    static const QStringList columns = [] {
        QStringList c;
        for (const Levy& l : levies())
            if (!c.contains(l.column))
                c << l.column;
        return c;
    }();
    return columns;
}

// Any refusal marks the whole slip bad; finish() then withholds it, while the records after it are
// still taken.
void Flat55Reader::refuse(int line, const QString& reason)
{
    m_bad = true;
    m_problems.append({line, reason + QStringLiteral("; SSPCP ini tidak dibaca"), true});
}

void Flat55Reader::take(int line, const QString& text)
{
    // Checks come in a fixed order: a stray CR first, then the record's length, then its fields,
    // so each record is refused for at most one reason.
    const FlatRecord r(text);
    const QString kind = r.kind();
    // CRE00101 has no qualifier: its positions 9 to 11 begin the document number.
    const QString q = kind == QLatin1String("CRE00101") ? QString() : r.qualifier();
    if (const QString cr = FileLines::strayCarriageReturn(text); !cr.isEmpty())
        return refuse(line, cr);
    // The name given to lengthProblem is built like the takenLength key, for example "CRE00201
    // DM".
    if (const int length = takenLength(kind, q); length > 0) {
        const QString name = q.isEmpty() ? kind : kind + QLatin1Char(' ') + q;
        if (const QString problem = r.lengthProblem(name, length, true); !problem.isEmpty())
            return refuse(line, problem);
    }
    if (kind == QLatin1String("CRE00101")) {
        // The document field runs from 9 to 34; splitDocument is called only when it is longer
        // than 6 characters, otherwise the prefilled empty values stay.
        const QString document = r.field(9, 26);
        if (document.size() > 6)
            FlatRecord::splitDocument(m_slip, document);
        const QString day = r.field(40, 8);
        const QString time = r.field(48, 4);
        // Unlike the DM basis date, this date is required: an empty field is refused too.
        const QDate received = FlatRecord::date(day);
        if (!received.isValid())
            return refuse(line, QStringLiteral("tanggal SSPCP \"%1\" tidak valid").arg(day));
        // An empty time is allowed and goes to WAK_RB as whatever FlatRecord::time gives for it.
        if (!time.isEmpty() && FlatRecord::time(time).isEmpty())
            return refuse(line, QStringLiteral("jam SSPCP \"%1\" tidak valid").arg(time));
        m_slip.set(QStringLiteral("TAN_RB"), iso(received));
        m_slip.set(QStringLiteral("WAK_RB"), FlatRecord::time(time));
    } else if (kind == QLatin1String("CRE00201")) {
        if (q == QLatin1String("PQ")) {
            m_slip.set(QStringLiteral("KOD_P"), FlatRecord::paymentCode(r.field(12, 2)));
        } else if (q == QLatin1String("ACK")) {
            // From the 13 characters at 12 to 24, only the six at positions 8 to 13 of that field
            // (mid(7, 6)) become the bank reference.
            m_slip.set(QStringLiteral("REF_BANK"), r.field(12, 13).mid(7, 6).trimmed());
        } else if (q == QLatin1String("DM")) {
            // Values of one character are the placeholders of an empty field.
            const QString number = r.field(12, 13);
            // A one-character number is stored as null, not as text.
            m_slip.set(QStringLiteral("N_SPKBM"), number.size() > 1 ? QVariant(number) : QVariant());
            const QString day = r.field(45, 8);
            const QDate basis = FlatRecord::date(day);
            // An empty date is allowed and leaves T_SPKBM null; only a filled date that cannot be
            // read is refused.
            if (!day.isEmpty() && !basis.isValid())
                return refuse(line, QStringLiteral("tanggal dokumen dasar \"%1\" tidak valid").arg(day));
            m_slip.set(QStringLiteral("T_SPKBM"), basis.isValid() ? QVariant(iso(basis)) : QVariant());
        }
    } else if (kind == QLatin1String("CRE00301")) {
        const QString code = r.field(9, 3);
        double amount = 0;
        const QString digits = r.field(12, 15);
        // The amount is checked before the code, so an unreadable amount refuses the slip even on
        // a line whose code is unknown.
        if (!FlatRecord::amount(digits, &amount))
            return refuse(line, QStringLiteral("jumlah \"%1\" bukan angka").arg(digits));
        bool known = false;
        for (const Levy& l : levies())
            known = known || code == l.code;
        // An unknown code is reported with false and skipped without refusing the slip.
        if (!known)
            return m_problems.append(
                {line, QStringLiteral("kode pungutan \"%1\" tidak dikenal; dilewati").arg(code), false});
        // insert replaces an earlier value, so when a code comes twice the last line's amount
        // counts.
        m_levies.insert(code, amount);
        for (const PartyLine& p : partyLines())
            if (code == p.code)
                m_parties.insert(code, {r.field(27, 15), r.field(42, 16), r.field(58, 16)});
    } else if (kind == QLatin1String("CRE00401")) {
        if (q == QLatin1String("IM")) {
            QString why;
            if (!r.takePayer(m_slip, 30, 30, &why))
                return refuse(line, why);
        } else if (q == QLatin1String("CM")) {
            m_slip.set(QStringLiteral("KOD_KPBC"), r.field(12, 6));
        }
    } else if (kind != QLatin1String("ENV00101") && kind != QLatin1String("UNZ00101")) {
        m_problems.append(
            {line, QStringLiteral("jenis rekaman \"%1\" tidak dikenal; dilewati").arg(kind.trimmed()), false});
    }
}

// Runs only after at least one line was taken; it overwrites whatever the records set in the
// columns it fills.
void Flat55Reader::finish(int lastLine)
{
    m_slip.lastLine = lastLine;
    m_slip.set(QStringLiteral("TRA"), QStringLiteral("EDIT"));
    m_slip.set(QStringLiteral("TAN_C"), iso(m_context.now.date()));
    m_slip.set(QStringLiteral("WAK_C"), m_context.now.time().toString(QStringLiteral("HH:mm")));
    m_slip.set(QStringLiteral("KOD_BANK"), m_context.kodBank);
    m_slip.set(QStringLiteral("LOK_BANK"), m_context.lokBank);
    m_slip.set(QStringLiteral("JENPENNEG"), QStringLiteral("01"));
    for (const QString& column : amountColumns())
        m_slip.set(column, 0.0);
    // A code absent from the file adds QHash's default of 0.
    for (const Levy& l : levies())
        m_slip.set(l.column, m_slip.value(l.column).toDouble() + m_levies.value(l.code));
    for (const PartyLine& p : partyLines()) {
        const auto line = m_parties.constFind(p.code);
        // A taxpayer-number line that never came leaves its column null.
        m_slip.set(p.npwpColumn, line == m_parties.constEnd() ? QVariant() : QVariant(line->npwp));
    }
    // The receipt numbers belong to the slip, not to one levy: the first line that has them.
    QVariant ntpn, ntb;
    // The first line in partyLines() order that was present wins, whatever order the file had.
    for (const PartyLine& p : partyLines()) {
        const auto line = m_parties.constFind(p.code);
        if (line != m_parties.constEnd()) {
            ntpn = line->ntpn;
            ntb = line->ntb;
            break;
        }
    }
    m_slip.set(QStringLiteral("NTPN"), ntpn);
    m_slip.set(QStringLiteral("NTB"), ntb);
    // The total is taken after the amounts are summed, over the same columns.
    m_slip.setTotal(amountColumns());
    // The slip takes this branch's bank code and location; without them its key would be wrong.
    if (m_context.kodBank.trimmed().isEmpty() || m_context.lokBank.trimmed().isEmpty())
        refuse(m_slip.firstLine, QStringLiteral("kode bank atau lokasi bank belum diisi di Setting Pabeka"));
    else if (m_slip.setKey().isEmpty())
        refuse(m_slip.firstLine, QStringLiteral("file tidak memuat nomor atau tanggal SSPCP (CRE00201 ACK, CRE00101)"));
    // Refusals made in take() and here both count, since both go through m_bad.
    m_hasSlip = !m_bad;
}

bool Flat55Reader::read(const QString& path, const WorkProgress& progress)
{
    // Every member is reset, so one reader can read several files in turn.
    m_slip = StagedSlip();
    m_levies.clear();
    m_parties.clear();
    m_problems.clear();
    m_bad = false;
    m_hasSlip = false;
    // These columns start as empty strings rather than null, so a file without the record that
    // fills them still stages a value.
    for (const char* column : {"KOD_IM", "REG_IM", "TAN_AP", "NOM_AP", "KOD_KPBC", "NAM_IM", "NPWP_IM", "ALA1_IM",
                               "ALA2_IM", "REF_BANK", "WAK_RB"})
        m_slip.set(QString::fromLatin1(column), QStringLiteral(""));
    int last = 0;
    bool opened = false; // an ENV00101 has begun the slip
    bool ended = false;  // its UNZ00101 has closed it
    bool second = false; // the lines from here on belong to another slip
    FileLines lines;
    const bool complete = lines.read(
        path,
        [&](int number, const QString& text) {
            // Returning true keeps FileLines reading to the end, so the whole file is counted
            // while nothing more is taken.
            if (second)
                return true;
            const bool envelope = text.startsWith(QLatin1String("ENV00101"));
            // ended holds only whether the previous line was UNZ00101, so any line after it, or a
            // second ENV00101 after the first, begins the refused second slip.
            if (ended || (envelope && opened)) {
                // Taking its records too would make one slip of two.
                second = true;
                // Reported with true but not through refuse(), so m_bad stays as it was and the
                // first slip can still be accepted.
                m_problems.append({number,
                                   QStringLiteral("awal SSPCP kedua; file versi 5.5 hanya memuat satu SSPCP, "
                                                  "SSPCP ini tidak dibaca"),
                                   true});
                return true;
            }
            opened = opened || envelope;
            ended = text.startsWith(QLatin1String("UNZ00101"));
            // The first line taken is where finish() reports slip-wide refusals.
            if (m_slip.firstLine == 0)
                m_slip.firstLine = number;
            last = number;
            take(number, text);
            return true;
        },
        progress);
    m_stopped = lines.stopped();
    m_error = lines.errorString();
    // A read that stopped or failed returns before finish(), leaving hasSlip() false.
    if (!complete)
        return false;
    if (m_slip.firstLine == 0) {
        m_problems.append({1, QStringLiteral("file kosong"), true});
        return true;
    }
    finish(last);
    return true;
}
