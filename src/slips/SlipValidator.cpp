/*
 * Validates one slip row and builds the numbered report the user reads. check first applies the
 * mandatory-field rules stored in tblValidasi, then three fixed checks (NTPN length, a non-zero
 * total paid, a complete document reference), and derives the status from how many failures it
 * found. validate reads the stored row by rowid, runs check and writes the status into the TRA
 * column of SSPCP. If the row is empty or the write fails, it reports Edit. writeLastInfo saves a
 * report to LastInfo.txt in the data folder, with CRLF line ends.
 */
#include "slips/SlipValidator.h"

#include "core/AmountText.h"
#include "core/LevyLines.h"
#include "core/PaymentCodes.h"
#include "core/SlipSchema.h"
#include "core/SlipStatus.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "slips/SlipRecord.h"
#include "slips/SlipsLog.h"

#include <QFile>

QString SlipValidator::zeroAmountMessage()
{
    return QStringLiteral("Jumlah Pembayaran Harus lebih dari 0");
}

SlipValidator::Result SlipValidator::check(const SlipRecord& row) const
{
    Result result;
    // The three bank parts are joined with no separator, so "001", "02" and "000123" give
    // "00102000123" in the heading.
    result.report = QStringLiteral("Hasil validasi SSPCP Nomor : ") + row.text(QStringLiteral("KOD_BANK")) +
                    row.text(QStringLiteral("LOK_BANK")) + row.text(QStringLiteral("REF_BANK")) + QLatin1Char('\n');
    // Failures are numbered from 1 in the order found. The heading's own line break plus the first
    // failure's leading one leave an empty line under the heading, and every later failure starts
    // on the next line.
    const auto fail = [&](const QString& text) {
        ++result.failures;
        result.report += QLatin1Char('\n') + QString::number(result.failures) + QStringLiteral(". ") + text;
    };

    // ORDER BY rowid keeps the report's numbering in the rule table's order. Only rows for screen
    // 'SSPCP' whose Mandatory is not 0 are read.
    Statement rules(m_db, QStringLiteral("SELECT FldName, Message FROM tblValidasi WHERE scrname = 'SSPCP' "
                                         "AND Mandatory <> 0 ORDER BY rowid"));
    while (rules.next()) {
        const QString column = rules.text(0).trimmed();
        if (!row.contains(column))
            continue; // a rule for a column the table does not have
        const QString value = row.text(column);
        // An amount column counts as missing unless its parsed amount is above zero, so "0,00"
        // fails. The negated comparison also treats a NaN as missing. Any other column is missing
        // when it is blank after trimming.
        const bool missing = SlipSchema::kind(column) == SlipSchema::Kind::Double
                                 ? !(AmountText::parseAmount(value) > 0)
                                 : value.trimmed().isEmpty();
        if (missing)
            fail(rules.text(1) + QStringLiteral(" Harus diisi"));
    }
    // A rules read error is only logged; the fixed checks below still run, so such a report lists
    // no mandatory-field failures.
    if (!rules.error().isEmpty())
        qCWarning(lcSlips) << "validation rules cannot be read:" << rules.error();

    const qsizetype ntpn = row.text(QStringLiteral("NTPN")).size();
    // The untrimmed length is measured. An empty NTPN passes, and only lengths 1 to 15 add a
    // failure.
    if (ntpn > 0 && ntpn < 16)
        fail(QStringLiteral("NTPN Harus Kosong atau diisi 16 Digit "));

    // Nothing is paid by a slip whose levy lines are all zero, whatever the table of rules says.
    double paid = 0;
    // Sums every levy line's parsed amount; three lines reading "0" give 0 and add the zero-amount
    // failure.
    for (const QString& column : LevyLines::amountColumns())
        paid += AmountText::parseAmount(row.text(column));
    if (!(paid > 0))
        fail(zeroAmountMessage());

    // Leaving an empty reference box pads it with zeros; six zeros name no document.
    const auto shortField = [&](const char* column) {
        const QString value = row.text(QString::fromLatin1(column)).trimmed();
        // A part is short when its trimmed text has fewer than six characters or is zeros only.
        // For example, "12345" and "000000" are short, while "000123" passes.
        return value.size() < 6 || value.count(QLatin1Char('0')) == value.size();
    };
    // Document-number payment codes need only N_SPKBM. Every other code needs all four importer
    // parts, and since || stops at the first short one, at most one failure is added either way.
    if (PaymentCodes::isDocumentNumberCode(row.text(QStringLiteral("KOD_P")))) {
        if (shortField("N_SPKBM"))
            fail(QStringLiteral("Nomor Dokumen Belum Lengkap"));
    } else if (shortField("KOD_IM") || shortField("REG_IM") || shortField("TAN_AP") || shortField("NOM_AP")) {
        fail(QStringLiteral("Nomor Dokumen Belum Lengkap"));
    }

    // Any failure gives Edit, none gives Ready. The report then ends with a 50-dash rule and the
    // status line.
    result.status = SlipStatuses::text(result.failures > 0 ? SlipStatus::Edit : SlipStatus::Ready);
    result.report += QLatin1Char('\n') + QString(50, QLatin1Char('-')) + QLatin1Char('\n') +
                     QStringLiteral("Dokumen Status ") + result.status;
    return result;
}

SlipValidator::Result SlipValidator::validate(qint64 rowid) const
{
    const SlipRecord row = SlipRecord::read(m_db, rowid);
    Result result = check(row);
    // The || stops at an empty row, so no UPDATE is attempted for a rowid that read nothing.
    if (row.isEmpty() || !m_db.exec(QStringLiteral("UPDATE SSPCP SET TRA=? WHERE rowid=?"), {result.status, rowid})) {
        qCWarning(lcSlips) << "status of slip" << rowid << "not written";
        result.status = SlipStatuses::text(SlipStatus::Edit);
    }
    return result;
}

QString SlipValidator::lastInfoPath(const QString& dataDir)
{
    return dataDir + QStringLiteral("/LastInfo.txt");
}

bool SlipValidator::writeLastInfo(const QString& dataDir, const QString& report)
{
    // A plain rewrite: the file only keeps the last report for the user to look at again, and
    // forcing it to disk would cost every save more than the save itself.
    QFile file(lastInfoPath(dataDir));
    // Truncate empties any earlier file, so a report shorter than the previous one leaves none of
    // the old text behind.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcSlips) << "LastInfo.txt cannot be written:" << file.errorString();
        return false;
    }
    QString text = report + QLatin1Char('\n');
    // The line break is appended before converting, so the last line also ends in CRLF: "a\nb" is
    // written as "a\r\nb\r\n".
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray bytes = text.toUtf8();
    // A short write or a failed flush both count as failure. The file is closed when the QFile
    // goes out of scope.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        qCWarning(lcSlips) << "LastInfo.txt cannot be written:" << file.errorString();
        return false;
    }
    return true;
}
