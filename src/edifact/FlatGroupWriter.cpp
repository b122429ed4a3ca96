#include "edifact/FlatGroupWriter.h"

#include "core/CodeText.h"
#include "core/PaymentCodes.h"
#include "edifact/FlatFields.h"
#include "edifact/FlatSettings.h"
#include "edifact/FlatSlip.h"

#include <QRegularExpression>
#include <QStringBuilder>
#include <cmath>
#include <optional>

namespace {
using F = FlatFields;

// A line is appended as it is built (QStringBuilder): one record costs no string of its own.
template <typename Line> void record(QString& out, const Line& line)
{
    out += line;
    out += QLatin1String("\r\n");
}

// The levy detail written after the amount, by levy number (1-based); an empty optional means
// the record has no detail field at all.
std::optional<QString> levyDetail(const FlatSlip& s, int n)
{
    switch (n) {
    case 5:
        return F::L(s.detP5, 15);
    case 13:
        return F::L(s.detP13, 15);
    case 15:
        return F::L(s.detP15, 15);
    case 16:
        return F::L(s.npwp16, 15);
    case 18:
        return F::L(s.npwp18, 15);
    case 19:
        return F::L(s.npwp19, 15);
    case 17:
    case 20:
    case 21:
    case 22:
    case 23:
        return F::B(15);
    default:
        return std::nullopt;
    }
}

// "" when the amount can stand in its field as the number it is; otherwise why not.
QString amountProblem(const QVariant& amount, const QString& text)
{
    bool number = false;
    double value = 0;
    switch (amount.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
        value = amount.toDouble(&number);
        number = number && std::isfinite(value);
        break;
    default: {
        // Text in an amount column: only a plain decimal number counts as one.
        static const QRegularExpression plain(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
        number = plain.match(text).hasMatch();
        value = text.toDouble();
        break;
    }
    }
    if (!number)
        return QStringLiteral("bukan angka");
    if (value < 0)
        return QStringLiteral("negatif");
    if (text.size() > FlatGroupWriter::kAmountWidth)
        return QStringLiteral("lebih dari %1 digit").arg(FlatGroupWriter::kAmountWidth);
    // The text shows the stored number, not a rounding of it (a whole number below 2^53 is written
    // digit for digit).
    const bool exactWhole = value == std::trunc(value) && value < 9007199254740992.0;
    if (amount.typeId() == QMetaType::Double && !exactWhole && text.toDouble() != value)
        return QStringLiteral("tidak dapat ditulis tepat");
    return {};
}

QString shownAmount(const QVariant& amount)
{
    if (amount.typeId() == QMetaType::Double) {
        const double d = amount.toDouble();
        // Digits as a person reads them, as far as a double holds them.
        if (d == std::trunc(d) && std::fabs(d) < 1e21)
            return QString::number(d, 'f', 0);
        return QString::number(d, 'g', 17);
    }
    const QString text = amount.toString();
    return text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
}
} // namespace

QString FlatGroupWriter::refusal(const FlatSlip& s)
{
    const auto slip = [&s] { return QStringLiteral("SSPCP %1").arg(s.car); };
    for (int n = 1; n <= FlatSlip::kLevies; ++n) {
        const QVariant& amount = s.jum[n - 1];
        if (!FlatSlip::levyUsed(amount))
            continue;
        const QString problem = amountProblem(amount, F::amountText(amount));
        if (!problem.isEmpty())
            return QStringLiteral("%1: jumlah %2 (JUM_P%3) %4 %5, tidak dapat ditulis ke flat file tanpa diubah. "
                                  "Perbaiki jumlahnya lebih dulu.")
                .arg(slip(), s.kodJp[n - 1].trimmed(), QString::number(n), shownAmount(amount), problem);
    }
    if (s.kodId.trimmed().size() > 1)
        return QStringLiteral("%1: jenis identitas %2 tidak dapat ditulis ke flat file, tempatnya hanya satu karakter "
                              "(posisi 18 record pembayar). Pilih jenis identitas satu digit.")
            .arg(slip(), s.kodId.trimmed());
    return {};
}

QString FlatGroupWriter::paymentCode(const QString& kodP)
{
    return CodeText::codePart(kodP).trimmed();
}

QString FlatGroupWriter::messageReference(const QString& car, const QString& writeTime)
{
    return F::R(car, 10) % writeTime;
}

QString FlatGroupWriter::group(const FlatSlip& s, const FlatSettings& settings, const QString& ediNumber,
                               const QString& messageReference, Layout layout)
{
    const QString code = paymentCode(s.kodP);
    const bool documentNumber = PaymentCodes::isDocumentNumberCode(code);
    const bool instalment = documentNumber && PaymentCodes::isInstalmentCode(code);

    QString out;
    out.reserve(1024);

    record(out, QStringLiteral("ENV00101") % F::L(F::singleByte(ediNumber), 20) % F::L(QStringLiteral("SSPCP"), 10) %
                    messageReference);

    QString document;
    if (!documentNumber)
        document = F::L(s.kodIm % s.regIm % s.tanAp % s.nomAp, 26);
    else if (code == QLatin1String("99") && !s.pnbpTerutang.isEmpty())
        document = F::L(s.pnbpTerutang, 6) % F::B(20);
    else
        document = QStringLiteral("-") % F::B(25);
    record(out, QStringLiteral("CRE00101") % document % QStringLiteral("9 137") %
                    F::L(F::D8(s.tanC) % s.wakC.mid(0, 2) % s.wakC.mid(3, 2), 12) % QStringLiteral("203"));

    record(out,
           QStringLiteral("CRE00201PQ ") % F::L(s.kodP, 2) % F::L(s.jenPenneg, 5) % F::L(s.ntb, 16) % F::L(s.ntpn, 16));
    record(out, QStringLiteral("CRE00201ACK") % F::L(F::L(s.kodBank % s.lokBank % s.refBank, 13), 30) % F::B(9) %
                    QStringLiteral("182") % F::D8(s.tanRb) % QStringLiteral("102"));
    record(out, QStringLiteral("CRE00201ACK-") % F::B(38) % QStringLiteral("325") % F::D6(s.tanRb) %
                    QStringLiteral("  610"));
    if (documentNumber) {
        record(out, QStringLiteral("CRE00201ACE") % F::L(s.nSpkbm, 30) % F::B(9) % QStringLiteral("182") %
                        F::D8(s.tSpkbm) % QStringLiteral("102"));
        if (instalment)
            record(out, QStringLiteral("CRE00201CRE") % F::L(s.urCicil.trimmed(), 3));
    }
    record(out, QStringLiteral("CRE00201AOZ6510"));

    for (int n = 1; n <= FlatSlip::kLevies; ++n) {
        const QVariant& amount = s.jum[n - 1];
        if (!FlatSlip::levyUsed(amount))
            continue;
        QString line =
            QStringLiteral("CRE00301") % F::L(s.kodJp[n - 1], 3) % F::Z(F::singleByte(F::amountText(amount)), 15);
        if (const auto detail = levyDetail(s, n))
            line += *detail;
        record(out, line);
    }

    const QString kppnCode = s.kodKppnNull ? settings.kppnCode : s.kodKppn;
    const QString kppnName = s.kodKppnNull ? settings.kppnName : s.untKppn;
    const QString branch = s.cabangBank.trimmed().isEmpty() ? settings.branch : s.cabangBank;
    const QString bankNpwp = settings.bankKind <= 2 ? F::R(settings.npwp, 16) : F::B(16);

    record(out, QStringLiteral("CRE00401CM ") % F::L(s.kodKpbc, 6));
    record(out, QStringLiteral("CRE00401TC ") % F::L(kppnCode, 6) % F::B(16) % F::L(kppnName, 30));
    // The kind has one position of its own in both files; refusal() keeps longer kinds out.
    Q_UNUSED(layout);
    const QString identity = F::L(s.kodId.trimmed(), 1) % F::L(s.npwpIm, 15);
    record(out, QStringLiteral("CRE00401PR ") % settings.bankKindFlag() % F::B(5) % identity % F::L(s.namIm, 50) %
                    F::L(s.ala1Im, 35) % F::L(s.ala2Im, 35));
    record(out,
           QStringLiteral("CRE00401BK 000000") % bankNpwp % F::L(settings.bankName, 30) % F::B(20) % F::L(branch, 30));
    record(out, QStringLiteral("UNZ00101"));
    return out;
}
