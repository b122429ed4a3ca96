/*
 * Fills a database with seeded, repeatable demonstration data: settings, offices and payers first,
 * then any number of slips with their responses. addSlips works inside one transaction. It calls
 * addReferenceData, reads the electronic payment codes, and prepares one SSPCP insert over a fixed
 * column list plus the levy columns. It then draws each slip's date, office, payer, code and
 * status from a QRandomGenerator seeded with m_seed, so the same seed and today give the same
 * rows. The values are built in exactly the column order. The next reference number, the
 * per-status counts and the commit come last, so a failure anywhere leaves them unwritten.
 */
#include "slips/DemoData.h"

#include "core/AmountText.h"
#include "core/LevyLines.h"
#include "core/PaymentCodes.h"
#include "core/Settings.h"
#include "core/SlipCount.h"
#include "core/SlipKey.h"
#include "core/SlipStatus.h"
#include "db/Database.h"
#include "db/SqlDialect.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "slips/SlipNumbering.h"

#include <QDate>
#include <QRandomGenerator>
#include <QTime>
#include <array>

namespace {
// Days and times written out by hand: Qt's pattern formatting, and a local QDateTime (which asks
// the C library for the time zone, reading /etc/localtime each time), took a quarter of the time
// of making a hundred thousand slips.
void appendTwoDigits(QString& text, int n)
{
    // Expects n in 0..99, as hours, minutes, seconds and day parts are; 7 gives "07".
    text += QChar(u'0' + n / 10);
    text += QChar(u'0' + n % 10);
}

// "hh" + separator + "mm" (+ separator + "ss").
QString clockText(const QTime& t, QStringView separator, bool seconds)
{
    QString text;
    // Eight characters fit the longest form, "hh:mm:ss".
    text.reserve(8);
    appendTwoDigits(text, t.hour());
    text += separator;
    appendTwoDigits(text, t.minute());
    if (seconds) {
        text += separator;
        appendTwoDigits(text, t.second());
    }
    return text;
}

// "yyyyMMdd".
QString compactDay(const QDate& d)
{
    // Builds the digits arithmetically, e.g. year 2023, month 4, day 9 gives 20230409; month and
    // day are zero-padded by the multiplication.
    return QString::number(d.year() * 10000 + d.month() * 100 + d.day());
}

// The stored form of a date and time, "yyyy-MM-dd HH:mm:ss".
QString dateTimeText(const QDate& d, const QTime& t)
{
    // Qt::ISODate on a QDate yields "yyyy-MM-dd", so only the clock part is built by hand.
    return d.toString(Qt::ISODate) + QLatin1Char(' ') + clockText(t, u":", true);
}

// Each office's code, local, name and edi go into KODK and into a slip's KOD_KPBC, NAM_KPBC,
// KET_KPBC and NOM_KPBC, in that order of appending.
struct Office
{
    const char* code;
    const char* local;
    const char* edi;
    const char* name;
};
const std::array<Office, 8> kOffices{{
    {"040300", "TG PRIOK", "KPU040300", "KPU BEA DAN CUKAI TIPE A TANJUNG PRIOK"},
    {"050100", "SOETTA", "KPU050100", "KPU BEA DAN CUKAI TIPE C SOEKARNO HATTA"},
    {"070100", "TG PERAK", "KPP070100", "KPPBC TMP TANJUNG PERAK"},
    {"060100", "TG EMAS", "KPP060100", "KPPBC TMP TANJUNG EMAS"},
    {"020400", "BELAWAN", "KPP020400", "KPPBC TMP BELAWAN"},
    {"130100", "MAKASSAR", "KPP130100", "KPPBC TMP MAKASSAR"},
    {"040500", "BEKASI", "KPP040500", "KPPBC TMP BEKASI"},
    {"070500", "KEDIRI", "KPP070500", "KPPBC TMC KEDIRI"},
}};

// A payer fills IDI and a slip's NPWP_IM, NAM_IM, ALA1_IM, ALA2_IM and KOD_POS.
struct Payer
{
    const char* name;
    const char* npwp;
    const char* street;
    const char* city;
    const char* postcode;
};
const std::array<Payer, 10> kPayers{{
    {"PT SINAR BAHARI LOGISTIK", "013456789012000", "JL. ENGGANO NO. 12", "JAKARTA UTARA", "14310"},
    {"PT MITRA SENTOSA ABADI", "021987654321000", "JL. GAJAH MADA NO. 88", "JAKARTA PUSAT", "10130"},
    {"CV KARYA TANI MAKMUR", "031234567890000", "JL. RAYA DARMO NO. 5", "SURABAYA", "60264"},
    {"PT NUSA INDAH TEKSTIL", "014567890123000", "KAWASAN INDUSTRI MM2100 BLOK C", "BEKASI", "17520"},
    {"PT GUDANG GARAM SEJAHTERA", "015678901234000", "JL. SEMAMPIR NO. 1", "KEDIRI", "64121"},
    {"PT ANGKASA PURA KARGO", "016789012345000", "AREA KARGO BANDARA", "TANGERANG", "19120"},
    {"PT SAMUDERA HASIL LAUT", "017890123456000", "JL. PELABUHAN NO. 3", "MEDAN", "20411"},
    {"PT MINUMAN SEGAR NUSANTARA", "018901234567000", "JL. INDUSTRI RAYA NO. 21", "SEMARANG", "50111"},
    {"PT KOPI O'NEIL INDONESIA", "019012345678000", "JL. AHMAD YANI NO. 7", "MAKASSAR", "90111"},
    {"CV ELEKTRONIK JAYA", "020123456789000", "JL. MANGGA DUA RAYA NO. 9", "JAKARTA BARAT", "11110"},
}};

// In the order the draws below index them.
const QList<SlipStatus> kStatuses{SlipStatus::Edit,      SlipStatus::Ready,  SlipStatus::Queued, SlipStatus::Delivered,
                                  SlipStatus::Completed, SlipStatus::Reject, SlipStatus::Errors};
// Twelve month flag columns; each slip sets only the one for its receipt month to true.
const QStringList kMonthFlags{QStringLiteral("JAN"), QStringLiteral("PEB"), QStringLiteral("MAR"),
                              QStringLiteral("APR"), QStringLiteral("MEI"), QStringLiteral("JUN"),
                              QStringLiteral("JUL"), QStringLiteral("AGS"), QStringLiteral("SEP"),
                              QStringLiteral("OKT"), QStringLiteral("NOP"), QStringLiteral("DES")};

// kind is "0k" for the first of the four levy-kind columns (k = 1..4) that holds 1, else "01".
struct PaymentCode
{
    int code;
    QString kind; // "01".."04"
};

// n random decimal digits as text, so leading zeros are kept.
QString digits(QRandomGenerator& rng, int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'0' + rng.bounded(10));
    return s;
}

// Whole thousands; bounded(low, high) excludes high, so (50, 5000) gives 50,000 up to 4,999,000.
double roundedAmount(QRandomGenerator& rng, int low, int high)
{
    return static_cast<double>(rng.bounded(low, high)) * 1000.0;
}
} // namespace

// Safe to call again: settings are set only where empty, and KODK and IDI rows are added only
// while the table has no rows at all.
bool DemoData::addReferenceData()
{
    Settings settings(m_db);
    const QList<QPair<QString, QString>> values{
        {QStringLiteral("nama_bank"), QStringLiteral("BANK CONTOH NUSANTARA")},
        {QStringLiteral("cabang"), QStringLiteral("KCU JAKARTA KOTA")},
        {QStringLiteral("alamat_bank"), QStringLiteral("JL. LAPANGAN STASIUN NO. 2, JAKARTA")},
        {QStringLiteral("kode_bank"), QStringLiteral("008")},
        {QStringLiteral("lokasi_bank"), QStringLiteral("0101")},
        {QStringLiteral("edinumber"), QStringLiteral("BNK0080101")},
        {QStringLiteral("npwp"), QStringLiteral("013000000091000")},
        {QStringLiteral("kpkn_kode"), QStringLiteral("140")},
        {QStringLiteral("kpkn_name"), QStringLiteral("KPPN JAKARTA II")},
        {QStringLiteral("nm_pejabat"), QStringLiteral("RINA KUSUMAWATI")},
        {QStringLiteral("Nama Network"), QStringLiteral("EDINET")},
    };
    for (const auto& [id, value] : values) {
        if (settings.value(id).isEmpty())
            settings.setValue(id, value);
    }
    bool ok = true;
    // The dialect's current date-time is spliced into the statement text as the first column of
    // every KODK and IDI row, not bound.
    const QString now = m_db.dialect().localDateTimeNow();
    if (m_db.lookup(QStringLiteral("select count(*) as value_1 from KODK")) == QLatin1String("0")) {
        // Once ok turns false, && skips the remaining inserts, and the function reports the
        // failure.
        for (const Office& o : kOffices)
            ok = ok && m_db.exec(QStringLiteral("INSERT INTO KODK VALUES (%1, 1, ?, ?, ?, ?)").arg(now),
                                 {QString::fromLatin1(o.code), QString::fromLatin1(o.local), QString::fromLatin1(o.edi),
                                  QString::fromLatin1(o.name)});
    }
    if (m_db.lookup(QStringLiteral("select count(*) as value_1 from IDI")) == QLatin1String("0")) {
        for (const Payer& p : kPayers)
            ok = ok &&
                 m_db.exec(QStringLiteral("INSERT INTO IDI VALUES (%1, 1, ?, '', '', '', 5, ?, ?, ?, ?)").arg(now),
                           {QString::fromLatin1(p.name), QString::fromLatin1(p.npwp), QString::fromLatin1(p.street),
                            QString::fromLatin1(p.city), QString::fromLatin1(p.postcode)});
    }
    return ok;
}

bool DemoData::addSlips(int count, const QDate& today, QString* error)
{
    // Every early return through fail leaves the transaction uncommitted; *error gets whatever the
    // engine last reported.
    auto fail = [&] {
        if (error)
            *error = m_db.lastFailureText();
        return false;
    };
    Transaction tx(m_db, Transaction::Lock::Now);
    if (!addReferenceData())
        return fail();

    Settings settings(m_db);
    const QString bank = settings.value(QStringLiteral("kode_bank"));
    const QString location = settings.value(QStringLiteral("lokasi_bank"));
    // The stored next reference number, passed through SlipNumbering::wrapped; it is written back
    // at the end so a later run continues the sequence.
    qint64 nextRef = SlipNumbering::wrapped(settings.value(QStringLiteral("No_sspcp")).toLongLong());

    QList<PaymentCode> codes;
    {
        Statement st(m_db, QStringLiteral("select KDDOK, IMPOR, EKSPOR, CUKAI, TERTENTU from kode_pembayaran "
                                          "where PDE='E' order by KDDOK"));
        while (st.next()) {
            QString kind = QStringLiteral("01");
            // Stops at the first levy column equal to 1, so a code marked for import and excise
            // counts as "01".
            for (int k = 1; k <= 4; ++k) {
                if (st.value(k).toInt() == 1) {
                    kind = QStringLiteral("0%1").arg(k);
                    break;
                }
            }
            codes.append({st.value(0).toInt(), kind});
        }
    }
    // Without any electronic payment code no slip can be made, so the whole call fails.
    if (codes.isEmpty())
        return fail();

    // The values appended for each slip below follow this order exactly; the retry loop relies on
    // CAR, REF_BANK and SNRF being at indexes 0, 3 and 8.
    QStringList columns{QStringLiteral("CAR"),          QStringLiteral("KOD_BANK"),    QStringLiteral("LOK_BANK"),
                        QStringLiteral("REF_BANK"),     QStringLiteral("TAN_RB"),      QStringLiteral("WAK_RB"),
                        QStringLiteral("SERI_SSPCP"),   QStringLiteral("TRA"),         QStringLiteral("SNRF"),
                        QStringLiteral("JEN_RES"),      QStringLiteral("TGL_EDIFACT"), QStringLiteral("TGL_KIRIM"),
                        QStringLiteral("TAN_C"),        QStringLiteral("WAK_C"),       QStringLiteral("KOD_KPBC"),
                        QStringLiteral("NAM_KPBC"),     QStringLiteral("KET_KPBC"),    QStringLiteral("NOM_KPBC"),
                        QStringLiteral("JENPENNEG"),    QStringLiteral("KOD_ID"),      QStringLiteral("NPWP_IM"),
                        QStringLiteral("NAM_IM"),       QStringLiteral("ALA1_IM"),     QStringLiteral("ALA2_IM"),
                        QStringLiteral("KOD_POS"),      QStringLiteral("KOD_P"),       QStringLiteral("N_SPKBM"),
                        QStringLiteral("T_SPKBM"),      QStringLiteral("KOD_IM"),      QStringLiteral("REG_IM"),
                        QStringLiteral("TAN_AP"),       QStringLiteral("NOM_AP"),      QStringLiteral("UR_CICIL"),
                        QStringLiteral("PNBP_Terutang")};
    // The loop further down appends LevyLines::kCount amounts in line order, which these columns
    // must match.
    columns << LevyLines::amountColumns();
    // Remembers which line each extra column belongs to, so the values can be appended in the same
    // order.
    QList<int> extraLines; // the lines with an extra box, as the columns list them
    for (const LevyLines::Line& line : LevyLines::inFormOrder())
        if (line.extra != LevyLines::Extra::None) {
            columns << LevyLines::extraColumn(line);
            extraLines << line.number;
        }
    columns << QStringLiteral("TOT") << QStringLiteral("TERBILANG") << QStringLiteral("TMAS_PAJ") << kMonthFlags
            << QStringLiteral("NTPN") << QStringLiteral("NTB");
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // Tallies the added slips by status and payment code; written only after every slip is in.
    SlipCount added(m_db);
    Statement insert(m_db, QStringLiteral("INSERT INTO SSPCP (%1) VALUES (%2)")
                               .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    Statement respond(m_db, QStringLiteral("INSERT INTO RESPON (created_date, NOM_REF, KOD_KPBC, JEN_RES, NIP_PEJ, "
                                           "NAM_PEJ, JABATAN, TAN_C, WAK_C, TAN_T, WAK_T, SER_UR1, UR_RES1) "
                                           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    if (!insert.ok() || !respond.ok())
        return fail();

    QRandomGenerator rng(m_seed);
    // January 1st four years back; span counts today too, so bounded(span) reaches today itself.
    const QDate first(today.year() - 4, 1, 1);
    const int span = static_cast<int>(first.daysTo(today)) + 1;
    for (int i = 0; i < count; ++i) {
        const QDate received = first.addDays(rng.bounded(span));
        // Hour 8 to 15, minute 0 to 59.
        const QTime at(8 + rng.bounded(8), rng.bounded(60));
        const qint64 age = received.daysTo(today);
        const Office& office = kOffices[rng.bounded(int(kOffices.size()))];
        const Payer& payer = kPayers[rng.bounded(int(kPayers.size()))];
        const PaymentCode& pc = codes[rng.bounded(codes.size())];
        const QString code = QString::number(pc.code);
        QString ref = SlipNumbering::reference(nextRef);
        nextRef = SlipNumbering::following(nextRef);
        const QString car = SlipKey::car(bank, location, ref, received).toString();

        // Recent slips are still on their way; older ones have mostly been answered.
        SlipStatus status;
        const int draw = rng.bounded(100);
        // Older than two weeks: 75% Completed, 10% Reject, 4% Errors, 4% Ready, 4% Edit, 3%
        // Delivered.
        if (age > 14)
            status = draw < 75   ? kStatuses[4]
                     : draw < 85 ? kStatuses[5]
                     : draw < 89 ? kStatuses[6]
                     : draw < 93 ? kStatuses[1]
                     : draw < 97 ? kStatuses[0]
                                 : kStatuses[3];
        else
            status = kStatuses[qMin(draw / 15, 6)];

        QVariantList v;
        v.reserve(columns.size());
        // The constant 1 is SERI_SSPCP.
        v << car << bank << location << ref << received << clockText(at, u":", false) << 1
          << SlipStatuses::text(status);
        // Anything past Ready has been sent and so carries SNRF and TGL_EDIFACT.
        const bool sent = status != SlipStatus::Edit && status != SlipStatus::Ready;
        // The message is built 5 to 54 minutes after the receipt time.
        const QTime built = at.addSecs(60 * (5 + rng.bounded(50)));
        // SNRF: the key's last ten characters, padded to ten, then the build time as "hhmm".
        v << (sent ? QVariant(car.right(10).rightJustified(10, u' ') + clockText(built, u"", false)) : QVariant());
        // "000" means no response yet; only such slips get no RESPON row below.
        QString response = QStringLiteral("000");
        if (status == SlipStatus::Completed)
            response = QStringLiteral("100");
        else if (status == SlipStatus::Reject)
            response = QString::number(100 + 10 * (1 + rng.bounded(4))); // 110, 120, 130 or 140
        // TGL_KIRIM is left empty for Queued slips, which are sent but not yet delivered.
        v << response << (sent ? QVariant(dateTimeText(received, built)) : QVariant())
          << (sent && status != SlipStatus::Queued ? QVariant(received) : QVariant()) << received
          << clockText(at, u":", false) << QString::fromLatin1(office.code) << QString::fromLatin1(office.local)
          << QString::fromLatin1(office.name) << QString::fromLatin1(office.edi) << pc.kind << 5
          << QString::fromLatin1(payer.npwp) << QString::fromLatin1(payer.name) << QString::fromLatin1(payer.street)
          << QString::fromLatin1(payer.city) << QString::fromLatin1(payer.postcode) << pc.code;

        // Document-number codes fill N_SPKBM and T_SPKBM and leave the four importer boxes empty;
        // other codes do the opposite.
        if (PaymentCodes::isDocumentNumberCode(code)) {
            const bool shortNumber = PaymentCodes::isShortNumberCode(code);
            // The entry form takes document numbers as digits only.
            v << (shortNumber ? digits(rng, 6) : digits(rng, 5) + QString::number(received.year()) + digits(rng, 4))
              << received.addDays(-rng.bounded(1, 30)) << QVariant() << QVariant() << QVariant() << QVariant();
        } else {
            v << QVariant() << QVariant() << QString::fromLatin1(office.code) << digits(rng, 6)
              << compactDay(received.addDays(-rng.bounded(1, 10))) << digits(rng, 6);
        }
        // UR_CICIL, "01" to "12", only for instalment codes.
        v << (PaymentCodes::isInstalmentCode(code)
                  ? QVariant(QStringLiteral("%1").arg(1 + rng.bounded(12), 2, 10, QLatin1Char('0')))
                  : QVariant());
        // PNBP_Terutang as "MMyyyy" for half of the code-99 slips, taking the month from the
        // compact day's fifth and sixth characters.
        v << (pc.code == 99 && rng.bounded(2) ? compactDay(received).mid(4, 2) + QString::number(received.year())
                                              : QString());

        // One more than kCount so the index is the line number; index 0 stays unused.
        std::array<double, LevyLines::kCount + 1> levy{}; // by line number
        std::array<QString, LevyLines::kCount + 1> extra; // the extra boxes, by line number
        if (pc.code >= 61) {
            levy[15] = roundedAmount(rng, 50, 5000);
            extra[15] = QStringLiteral("A");
        } else if (pc.kind == QLatin1String("01")) {
            levy[1] = roundedAmount(rng, 500, 250000);
            levy[16] = roundedAmount(rng, 500, 300000);
            levy[19] = roundedAmount(rng, 100, 80000);
            if (rng.bounded(5) == 0)
                levy[18] = roundedAmount(rng, 100, 50000);
            if (rng.bounded(20) == 0)
                levy[21] = roundedAmount(rng, 1000, 900000);
            if (rng.bounded(10) == 0) {
                levy[5] = roundedAmount(rng, 10, 5000);
                extra[5] = QStringLiteral("B");
            }
        } else if (pc.kind == QLatin1String("02")) {
            levy[6] = roundedAmount(rng, 500, 150000);
            if (rng.bounded(8) == 0)
                levy[7] = roundedAmount(rng, 10, 9000);
        } else if (pc.kind == QLatin1String("03")) {
            levy[10 + rng.bounded(3)] = roundedAmount(rng, 1000, 2000000);
            if (rng.bounded(6) == 0) {
                levy[13] = roundedAmount(rng, 10, 9000);
                extra[13] = QStringLiteral("C");
            }
            levy[17] = roundedAmount(rng, 100, 90000);
        } else {
            levy[9] = roundedAmount(rng, 100, 20000);
        }
        // TOT is the sum of every line, zeros included.
        double total = 0;
        for (int line = 1; line <= LevyLines::kCount; ++line) {
            v << levy[line];
            total += levy[line];
        }
        for (const int line : extraLines) {
            // Lines whose extra box is a taxpayer number get the payer's number when that line has
            // an amount, replacing any letter set above.
            if (LevyLines::line(line).extra == LevyLines::Extra::TaxpayerNumber && levy[line] > 0)
                extra[line] = QString::fromLatin1(payer.npwp);
            v << extra[line];
        }
        // TERBILANG spells the total cut to whole units; TMAS_PAJ is the first day of the receipt
        // month.
        v << total << AmountText::amountInWords(QString::number(static_cast<qint64>(total)))
          << QDate(received.year(), received.month(), 1);
        for (int m = 1; m <= 12; ++m)
            v << (m == received.month());
        // NTPN is set only for Completed slips; NTB is left empty for about a third of Edit slips.
        v << (status == SlipStatus::Completed ? QVariant(digits(rng, 16)) : QVariant())
          << (status == SlipStatus::Edit && rng.bounded(3) == 0 ? QVariant() : QVariant(digits(rng, 12)));

        insert.reset();
        insert.bindAll(v);
        // Past 999,999 slips the numbers come round again; one already used on this receipt date
        // is passed over, as the entry form does.
        for (qint64 tried = 0; !insert.exec(); ++tried) {
            if (tried == SlipNumbering::kLast || !SlipNumbering::isTaken(m_db, bank, location, ref, received))
                return fail();
            ref = SlipNumbering::reference(nextRef);
            nextRef = SlipNumbering::following(nextRef);
            const QString next = SlipKey::car(bank, location, ref, received).toString();
            // The new number changes CAR and REF_BANK, and SNRF for sent slips, which is derived
            // from CAR.
            v[0] = next;
            v[3] = ref;
            if (sent)
                v[8] = next.right(10).rightJustified(10, u' ') + clockText(built, u"", false);
            insert.reset();
            insert.bindAll(v);
        }

        added.add(SlipStatuses::text(status), pc.code, 1);

        if (response != QLatin1String("000")) {
            // NOM_REF joins bank, location, reference and receipt day, the same parts as the
            // slip's key, which ties the response to its slip.
            const QString nomRef = bank + location + ref + compactDay(received);
            // Answered on the receipt day or up to two days later.
            const QDate answered = received.addDays(rng.bounded(0, 3));
            respond.reset();
            respond.bindAll({dateTimeText(answered, QTime(17, 0)), nomRef, QString::fromLatin1(office.code), response,
                             QStringLiteral("1975%1").arg(digits(rng, 14)), QStringLiteral("BUDI SANTOSO"),
                             QStringLiteral("PEMERIKSA BEA DAN CUKAI"), received, clockText(at, u":", true), answered,
                             QStringLiteral("16:30:00"), QStringLiteral("1"),
                             response == QLatin1String("100") ? QStringLiteral("PEMBAYARAN DITERIMA")
                                                              : QStringLiteral("DATA PEMBAYARAN TIDAK SESUAI")});
            if (!respond.exec())
                return fail();
        }
    }
    // The next reference number and the counts are saved before the commit, so they change only
    // together with the slips.
    if (!settings.setValue(QStringLiteral("No_sspcp"), QString::number(nextRef)) || !added.write() || !tx.commit())
        return fail();
    return true;
}
