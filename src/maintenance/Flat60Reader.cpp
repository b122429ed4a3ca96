/*
 * Reads a version 6.0 flat file that may hold many slips, each from ENV00101 to UNZ00101, and
 * hands each accepted slip to a handler as its UNZ00101 arrives. read() sends ENV00101 to begin(),
 * UNZ00101 to close() and every other line to take(); a line outside any slip begins one at that
 * line. begin() copies a default slip built the first time it runs, take() fills its columns and
 * sets a bit for each required record it sees, and any refusal sets m_bad for the current slip
 * only. close() completes the slip, refuses it for missing records or a missing key, and calls the
 * handler only when nothing refused it; its result can stop the reading.
 */
#include "maintenance/Flat60Reader.h"

#include "core/DateHelpers.h"
#include "core/LevyLines.h"
#include "core/SlipSchema.h"
#include "maintenance/FileLines.h"
#include "maintenance/FlatRecord.h"

#include <QHash>

namespace {
QString iso(const QDate& d)
{
    // Years 1000 to 9999 are written digit by digit; any other year and an invalid date go through
    // QDate::toString.
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (!d.isValid() || year < 1000 || year > 9999)
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    // Each part is split by division: month 3 gives 3 / 10 = 0 and 3 % 10 = 3, so "03".
    const QChar text[10] = {QChar(u'0' + year / 1000),
                            QChar(u'0' + year / 100 % 10),
                            QChar(u'0' + year / 10 % 10),
                            QChar(u'0' + year % 10),
                            QChar(u'-'),
                            QChar(u'0' + month / 10),
                            QChar(u'0' + month % 10),
                            QChar(u'-'),
                            QChar(u'0' + day / 10),
                            QChar(u'0' + day % 10)};
    return QString(text, 10);
}

// Text columns every staged slip carries, empty when the file has no value for them (and so do
// the levy lines' extra boxes).
const QStringList& textColumns()
{
    // begin() sets each of these to an empty string in the default slip, so a slip without the
    // record that fills a column still stages a value.
    static const QStringList columns{
        QStringLiteral("KOD_IM"),   QStringLiteral("REG_IM"),    QStringLiteral("WAK_C"),
        QStringLiteral("NOM_AP"),   QStringLiteral("TAN_AP"),    QStringLiteral("KOD_KPBC"),
        QStringLiteral("NAM_IM"),   QStringLiteral("NPWP_IM"),   QStringLiteral("ALA1_IM"),
        QStringLiteral("ALA2_IM"),  QStringLiteral("KOD_BANK"),  QStringLiteral("LOK_BANK"),
        QStringLiteral("REF_BANK"), QStringLiteral("WAK_RB"),    QStringLiteral("NTPN"),
        QStringLiteral("NTB"),      QStringLiteral("JENPENNEG"), QStringLiteral("N_SPKBM"),
        QStringLiteral("UNT_KPPN"), QStringLiteral("KOD_KPPN"),  QStringLiteral("CABANG_BANK")};
    return columns;
}

// The detail a levy record carries at position 27, by line (index n - 1): the column of the
// line's extra box and how many characters of the field it takes; no column when the line has
// no box.
struct Detail
{
    QString column;
    int width = 0;
};

// Indexed by line number minus one with LevyLines::kCount entries; a line without an extra box
// keeps an empty column and width 0, which take() reads as nothing to set.
const QList<Detail>& levyDetails()
{
    static const QList<Detail> details = [] {
        QList<Detail> d(LevyLines::kCount);
        for (const LevyLines::Line& line : LevyLines::inFormOrder()) {
            // Line 5's account detail has always been read as its first character alone; the
            // others take the whole field and are refused when it is wider than their column.
            if (line.extra != LevyLines::Extra::None)
                d[line.number - 1] = {LevyLines::extraColumn(line), line.number == 5 ? 1 : 15};
        }
        return d;
    }();
    return details;
}

// How long each record the reader takes is, as the flat writer lays it out: levy records carry a
// 15-character detail (or blanks) after the amount for these codes and end at the amount for the
// others. 0 for records the reader passes over.
int layoutLength(const QString& kind, const QString& qualifier)
{
    // A length is where the record's last field ends, counted from 1: CRE00201 PQ's NTPN at 35, 16
    // wide, ends at 50; CRE00401 TC's unit at 34, 30 wide, ends at 63; CRE00401 BK's branch at 84,
    // 30 wide, ends at 113.
    static const QHash<QString, int> lengths{{QStringLiteral("ENV00101"), 52},     {QStringLiteral("CRE00101"), 54},
                                             {QStringLiteral("CRE00201 PQ"), 50},  {QStringLiteral("CRE00201 ACK"), 64},
                                             {QStringLiteral("CRE00201 ACE"), 64}, {QStringLiteral("CRE00201 CRE"), 14},
                                             {QStringLiteral("CRE00201 AOZ"), 15}, {QStringLiteral("CRE00401 CM"), 17},
                                             {QStringLiteral("CRE00401 TC"), 63},  {QStringLiteral("CRE00401 PR"), 153},
                                             {QStringLiteral("CRE00401 BK"), 113}, {QStringLiteral("UNZ00101"), 8}};
    // The levy lines whose record carries a detail field, filled or blank.
    static const QStringList withDetail = [] {
        QStringList codes;
        for (const LevyLines::Line& line : LevyLines::inFormOrder())
            if (line.extra != LevyLines::Extra::None || line.blankDetail)
                codes << QString::fromLatin1(line.code);
        return codes;
    }();
    if (kind == QLatin1String("CRE00301"))
        return withDetail.contains(qualifier) ? 41 : (Flat60Reader::levyCodes().contains(qualifier) ? 26 : 0);
    return lengths.value(qualifier.isEmpty() ? kind : kind + QLatin1Char(' ') + qualifier);
}

// The records every group holds, whatever its slip: without one, its columns would be staged
// empty as though the slip had no such values.
struct Required
{
    unsigned bit;
    const char* kind;
    const char* qualifier; // "" for a record without one
};
// Each record has its own bit, so m_records can hold all six at once and close() names every one
// that is missing.
constexpr Required kRequired[] = {{1u, "CRE00101", ""},   {2u, "CRE00201", "PQ"},  {4u, "CRE00401", "CM"},
                                  {8u, "CRE00401", "TC"}, {16u, "CRE00401", "PR"}, {32u, "CRE00401", "BK"}};

QString recordName(const char* kind, const char* qualifier)
{
    // A record without a qualifier is named by its kind alone, otherwise as "kind qualifier".
    return *qualifier ? QStringLiteral("%1 %2").arg(QLatin1String(kind), QLatin1String(qualifier))
                      : QString::fromLatin1(kind);
}
} // namespace

const QStringList& Flat60Reader::levyCodes()
{
    // Code n sits at index n - 1; take() uses the same index into amountColumns() and
    // levyDetails(), so all three must follow line order.
    static const QStringList codes = [] {
        QStringList c;
        for (int n = 1; n <= LevyLines::kCount; ++n)
            c << QString::fromLatin1(LevyLines::line(n).code);
        return c;
    }();
    return codes;
}

const QStringList& Flat60Reader::amountColumns()
{
    return LevyLines::amountColumns();
}

void Flat60Reader::refuse(int line, const QString& reason)
{
    m_bad = true;
    m_problems.append({line, reason + QStringLiteral("; SSPCP ini tidak dibaca"), true});
}

// Used for ENV00101 and UNZ00101, which have no qualifier, so the layoutLength key is the kind
// alone.
void Flat60Reader::checkLength(int line, const QString& text, const QString& kind)
{
    if (const QString problem = FlatRecord(text).lengthProblem(kind, layoutLength(kind, {})); !problem.isEmpty())
        refuse(line, problem);
}

void Flat60Reader::setField(int line, const QString& column, const QString& value)
{
    // A column with no width in the schema (0) is not checked; with width 6, a 7-character value
    // refuses the slip.
    const int width = SlipSchema::width(column);
    if (width > 0 && value.size() > width)
        refuse(line, QStringLiteral("kolom %1 \"%2\" lebih dari %3 karakter").arg(column, value).arg(width));
    // The value is stored even when it is too wide; the slip is refused already and never reaches
    // the handler.
    m_slip.set(column, value);
}

void Flat60Reader::begin(int line)
{
    // Per-slip state is reset here, so a refusal or a missing record in one slip does not carry
    // into the next.
    m_open = true;
    m_bad = false;
    m_records = 0;
    m_document.clear();
    // Every slip starts from the same defaults, made once per file: a copy shares them until set.
    if (m_blank.columns().isEmpty()) {
        for (const QString& column : textColumns())
            m_blank.set(column, QStringLiteral(""));
        for (const Detail& d : levyDetails())
            if (!d.column.isEmpty())
                m_blank.set(d.column, QStringLiteral(""));
        for (const QString& column : amountColumns())
            m_blank.set(column, 0.0);
        // Only an instalment slip has an instalment number (its own record gives it); the others keep
        // none, as the entry form stores them, so no form prints "Cicilan ke-0" for them.
        m_blank.set(QStringLiteral("UR_CICIL"), QVariant());
        for (const QString& month : DateHelpers::monthFlagColumns())
            m_blank.set(month, 0);
    }
    // Every slip starts as a copy of the defaults; firstLine is where slip-wide refusals are
    // reported.
    m_slip = m_blank;
    m_slip.firstLine = line;
}

bool Flat60Reader::close(int line, const SlipHandler& onSlip)
{
    // m_open is cleared before any check, so a refused slip still counts as closed and the next
    // line begins a new one.
    m_open = false;
    m_slip.lastLine = line;
    // A code-99 slip carries the month of its periodic non-tax payment in the document field.
    if (m_slip.text(QStringLiteral("KOD_P")) == QLatin1String("99") && !m_document.isEmpty() &&
        m_document != QLatin1String("-"))
        setField(m_documentLine, QStringLiteral("PNBP_Terutang"), m_document);
    // With no ACE date, or no ACE record, the basis date falls back to the receipt date.
    if (m_slip.value(QStringLiteral("T_SPKBM")).isNull())
        m_slip.set(QStringLiteral("T_SPKBM"), m_slip.value(QStringLiteral("TAN_RB")));
    m_slip.setTotal(amountColumns());
    // Taken before the missing-records check, so that check's own refusal does not hide the
    // missing-key one below.
    const bool refused = m_bad;
    QStringList missing;
    for (const Required& r : kRequired)
        if (!(m_records & r.bit))
            missing << recordName(r.kind, r.qualifier);
    if (!missing.isEmpty())
        refuse(m_slip.firstLine, QStringLiteral("SSPCP tanpa rekaman %1").arg(missing.join(QStringLiteral(", "))));
    // A slip without a key goes to no handler; returning true keeps the reading going for the
    // slips after it.
    if (m_slip.setKey().isEmpty()) {
        // A slip refused already (an unreadable receipt date) is not reported twice.
        if (!refused)
            refuse(m_slip.firstLine, QStringLiteral("SSPCP tanpa Nomor SSPCP (rekaman CRE00201 ACK)"));
        return true;
    }
    // Set for any slip that has a key, refused or not.
    m_anyReference = true;
    if (m_bad)
        return true;
    ++m_slips;
    // A null handler keeps reading; a handler returning false stops the file.
    return !onSlip || onSlip(m_slip);
}

void Flat60Reader::take(int line, const QString& text)
{
    const FlatRecord r(text);
    const QString kind = r.kind();
    // CRE00101 has no qualifier: its positions 9 to 11 begin the document field.
    const QString q = kind == QLatin1String("CRE00101") ? QString() : r.qualifier();
    // The bit is set before the CR and length checks, so a record that is present but refused is
    // not also reported as missing.
    for (const Required& required : kRequired)
        if (kind == QLatin1String(required.kind) && q == QLatin1String(required.qualifier))
            m_records |= required.bit;
    if (const QString cr = FileLines::strayCarriageReturn(text); !cr.isEmpty())
        return refuse(line, cr);
    if (const int length = layoutLength(kind, q); length > 0) {
        const QString name = q.isEmpty() ? kind : kind + QLatin1Char(' ') + q;
        if (const QString problem = r.lengthProblem(name, length); !problem.isEmpty())
            return refuse(line, problem);
    }
    if (kind == QLatin1String("CRE00101")) {
        // The document field is kept for close(), which uses it on code-99 slips, and its line for
        // reporting there.
        m_document = r.field(9, 26);
        m_documentLine = line;
        FlatRecord::splitDocument(m_slip, m_document);
        const QString day = r.field(40, 8);
        const QString time = r.field(48, 4);
        const QDate date = FlatRecord::date(day);
        if (!day.isEmpty() && !date.isValid())
            return refuse(line, QStringLiteral("tanggal dokumen \"%1\" tidak valid").arg(day));
        if (!time.isEmpty() && FlatRecord::time(time).isEmpty())
            return refuse(line, QStringLiteral("jam dokumen \"%1\" tidak valid").arg(time));
        // A missing date leaves TAN_C null; the one time field fills both WAK_C and WAK_RB.
        m_slip.set(QStringLiteral("TAN_C"), date.isValid() ? QVariant(iso(date)) : QVariant());
        m_slip.set(QStringLiteral("WAK_C"), FlatRecord::time(time));
        m_slip.set(QStringLiteral("WAK_RB"), FlatRecord::time(time));
    } else if (kind == QLatin1String("CRE00201")) {
        if (q == QLatin1String("PQ")) {
            m_slip.set(QStringLiteral("KOD_P"), FlatRecord::paymentCode(r.field(12, 2)));
            setField(line, QStringLiteral("JENPENNEG"), r.field(14, 5));
            setField(line, QStringLiteral("NTB"), r.field(19, 16));
            setField(line, QStringLiteral("NTPN"), r.field(35, 16));
        } else if (q == QLatin1String("ACK")) {
            const QString reference = r.field(12, 30);
            // An ACK record with an empty or "-" reference carries a tax period instead: the month
            // at 54 to 59 sets TMAS_PAJ and the flag of that month, month 3 being the third flag
            // column.
            if (reference.isEmpty() || reference == QLatin1String("-")) {
                const QString period = r.field(54, 6);
                const QDate first = FlatRecord::month(period);
                if (!first.isValid()) {
                    // An unreadable period is only noted and left empty; it does not refuse the
                    // slip.
                    if (!period.isEmpty())
                        note(line, QStringLiteral("masa pajak \"%1\" tidak valid; dikosongkan").arg(period));
                    return;
                }
                m_slip.set(QStringLiteral("TMAS_PAJ"), iso(first));
                m_slip.set(DateHelpers::monthFlagColumns().at(first.month() - 1), -1);
                return;
            }
            // A record with a reference must carry a readable receipt date at 54 to 61; an empty
            // one is refused too.
            const QString day = r.field(54, 8);
            const QDate received = FlatRecord::date(day);
            if (!received.isValid())
                return refuse(line, QStringLiteral("tanggal SSPCP \"%1\" tidak valid").arg(day));
            // Bank code from 12 to 14, location from 15 to 18 and reference from 19 to 24, all
            // parts of the reference field just read.
            m_slip.set(QStringLiteral("KOD_BANK"), r.field(12, 3));
            m_slip.set(QStringLiteral("LOK_BANK"), r.field(15, 4));
            m_slip.set(QStringLiteral("REF_BANK"), r.field(19, 6));
            m_slip.set(QStringLiteral("TAN_RB"), iso(received));
        } else if (q == QLatin1String("CRE")) {
            const QString instalment = r.field(12, 3);
            // An empty instalment field still marks an instalment slip, with "0" instead of the
            // default null.
            setField(line, QStringLiteral("UR_CICIL"), instalment.isEmpty() ? QStringLiteral("0") : instalment);
        } else if (q == QLatin1String("ACE")) {
            setField(line, QStringLiteral("N_SPKBM"), r.field(12, 30));
            const QString day = r.field(54, 8);
            const QDate basis = FlatRecord::date(day);
            if (!day.isEmpty() && !basis.isValid())
                return refuse(line, QStringLiteral("tanggal dokumen dasar \"%1\" tidak valid").arg(day));
            // A missing basis date leaves T_SPKBM null, so close() falls back to the receipt date.
            if (basis.isValid())
                m_slip.set(QStringLiteral("T_SPKBM"), iso(basis));
        }
    } else if (kind == QLatin1String("CRE00301")) {
        const QString code = r.field(9, 3);
        const qsizetype levy = levyCodes().indexOf(code);
        // An unknown code is noted and skipped without refusing the slip; its amount is not
        // checked.
        if (levy < 0)
            return note(line, QStringLiteral("kode pungutan \"%1\" tidak dikenal; dilewati").arg(code));
        double amount = 0;
        const QString digits = r.field(12, 15);
        if (!FlatRecord::amount(digits, &amount))
            return refuse(line, QStringLiteral("jumlah \"%1\" bukan angka").arg(digits));
        // A code that comes twice overwrites its column, so the last record's amount counts.
        m_slip.set(amountColumns().at(levy), amount);
        if (const Detail& d = levyDetails().at(levy); !d.column.isEmpty())
            setField(line, d.column, r.field(27, d.width));
    } else if (kind == QLatin1String("CRE00401")) {
        if (q == QLatin1String("CM")) {
            setField(line, QStringLiteral("KOD_KPBC"), r.field(12, 6));
        } else if (q == QLatin1String("TC")) {
            setField(line, QStringLiteral("KOD_KPPN"), r.field(12, 6));
            setField(line, QStringLiteral("UNT_KPPN"), r.field(34, 30));
        } else if (q == QLatin1String("PR")) {
            QString why;
            if (!r.takePayer(m_slip, 50, 35, &why))
                return refuse(line, why);
        } else if (q == QLatin1String("BK")) {
            setField(line, QStringLiteral("CABANG_BANK"), r.field(84, 30));
        }
    } else if (kind != QLatin1String("ENV00101")) {
        note(line, QStringLiteral("jenis rekaman \"%1\" tidak dikenal; dilewati").arg(kind.trimmed()));
    }
}

bool Flat60Reader::read(const QString& path, const SlipHandler& onSlip, const WorkProgress& progress)
{
    // m_blank is not reset, so the defaults built by the first begin() serve every later file too.
    m_problems.clear();
    m_open = false;
    m_slips = 0;
    m_anyReference = false;
    FileLines lines;
    const bool complete = lines.read(
        path,
        [&](int number, const QString& text) {
            const QString kind = FlatRecord(text).kind();
            if (kind == QLatin1String("ENV00101")) {
                // A slip still open when a new ENV00101 arrives is refused at its first line and
                // never reaches the handler.
                if (m_open) {
                    refuse(m_slip.firstLine,
                           QStringLiteral("SSPCP tidak diakhiri UNZ00101 sebelum baris %1").arg(number));
                    m_open = false;
                }
                begin(number);
                // The length is checked after begin(), so a refusal marks the slip this envelope
                // opens.
                checkLength(number, text, kind);
                return true;
            }
            // A record before any ENV00101 opens a slip at its own line, so its records are still
            // read and checked.
            if (!m_open)
                begin(number);
            if (kind == QLatin1String("UNZ00101")) {
                checkLength(number, text, kind);
                return close(number, onSlip);
            }
            take(number, text);
            return true;
        },
        progress);
    m_stopped = lines.stopped();
    m_error = lines.errorString();
    if (!complete)
        return false;
    // A slip left open at the end of the file is refused and never passed to the handler.
    if (m_open) {
        refuse(m_slip.firstLine, QStringLiteral("SSPCP tidak diakhiri UNZ00101 (file terpotong?)"));
        m_open = false;
    }
    // Refusals made in close() or at the end name a slip's first line after problems of later
    // lines were added; the stable sort puts them in line order and keeps the order of problems on
    // one line.
    std::stable_sort(m_problems.begin(), m_problems.end(),
                     [](const LineProblem& a, const LineProblem& b) { return a.line < b.line; });
    return true;
}
