#include "edifact/FlatGroupWriter.h"

#include "core/PaymentCodes.h"
#include "edifact/FlatFields.h"
#include "edifact/FlatSettings.h"
#include "edifact/FlatSlip.h"

#include <QRegularExpression>
#include <cmath>

namespace {
using F = FlatFields;
using Line = FlatFields::Line;

// The levy detail written after the amount: the line's extra box, blanks for a line whose record
// has the field without a box, nothing for the others.
void levyDetail(Line& line, const FlatSlip& s, int n)
{
    const LevyLines::Line& levy = LevyLines::line(n);
    if (levy.extra != LevyLines::Extra::None)
        line.L(s.extra[n - 1], 15);
    else if (levy.blankDetail)
        line.B(15);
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
    const auto slip = [&s] { return QStringLiteral("SSPCP %1").arg(QString::fromLatin1(s.car)); };
    for (int n = 1; n <= FlatSlip::kLevies; ++n) {
        if (!s.used[n - 1])
            continue;
        const QVariant& amount = s.jum[n - 1];
        const QString problem = amountProblem(amount, QString::fromLatin1(F::amountText(amount)));
        if (!problem.isEmpty())
            return QStringLiteral("%1: jumlah %2 (JUM_P%3) %4 %5, tidak dapat ditulis ke flat file tanpa diubah. "
                                  "Perbaiki jumlahnya lebih dulu.")
                .arg(slip(), QString::fromLatin1(F::trimmed(s.kodJp[n - 1])), QString::number(n), shownAmount(amount),
                     problem);
    }
    if (const QByteArrayView kind = F::trimmed(s.kodId); kind.size() > 1)
        return QStringLiteral("%1: jenis identitas %2 tidak dapat ditulis ke flat file, tempatnya hanya satu karakter "
                              "(posisi 18 record pembayar). Pilih jenis identitas satu digit.")
            .arg(slip(), QString::fromLatin1(kind));
    return {};
}

QByteArrayView FlatGroupWriter::paymentCode(QByteArrayView kodP)
{
    const qsizetype dash = kodP.indexOf('-');
    return F::trimmed(dash < 0 ? kodP : kodP.first(dash));
}

QByteArray FlatGroupWriter::messageReference(QByteArrayView car, QByteArrayView writeTime)
{
    QByteArray out;
    Line(out, {}).R(car, 10).put(writeTime);
    return out;
}

void FlatGroupWriter::group(QByteArray& out, const FlatSlip& s, const FlatSettings& settings, QByteArrayView ediNumber,
                            QByteArrayView messageReference, Layout layout)
{
    const QByteArrayView code = paymentCode(s.kodP);
    const QString codeText = QString::fromLatin1(code);
    const bool documentNumber = PaymentCodes::isDocumentNumberCode(codeText);
    const bool instalment = documentNumber && PaymentCodes::isInstalmentCode(codeText);

    Line(out, "ENV00101").L(ediNumber, 20).L("SSPCP", 10).put(messageReference).end();

    {
        Line line(out, "CRE00101");
        if (!documentNumber)
            line.L({s.kodIm, s.regIm, s.tanAp, s.nomAp}, 26);
        else if (code == "99" && !s.pnbpTerutang.isEmpty())
            line.L(s.pnbpTerutang, 6).B(20);
        else
            line.put("-").B(25);
        // The day and the hours and minutes of "HH:MM", in 12 positions.
        line.put("9 137").D8(s.tanC).L({F::part(s.wakC, 0, 2), F::part(s.wakC, 3, 2)}, 4).put("203").end();
    }

    Line(out, "CRE00201PQ ").L(s.kodP, 2).L(s.jenPenneg, 5).L(s.ntb, 16).L(s.ntpn, 16).end();
    // The bank's reference, cut to 13 positions, in a field of 30.
    Line(out, "CRE00201ACK")
        .L({s.kodBank, s.lokBank, s.refBank}, 13)
        .B(17)
        .B(9)
        .put("182")
        .D8(s.tanRb)
        .put("102")
        .end();
    Line(out, "CRE00201ACK-").B(38).put("325").D6(s.tanRb).put("  610").end();
    if (documentNumber) {
        Line(out, "CRE00201ACE").L(s.nSpkbm, 30).B(9).put("182").D8(s.tSpkbm).put("102").end();
        if (instalment)
            Line(out, "CRE00201CRE").L(F::trimmed(s.urCicil), 3).end();
    }
    Line(out, "CRE00201AOZ6510").end();

    for (int n = 1; n <= FlatSlip::kLevies; ++n) {
        if (!s.used[n - 1])
            continue;
        const QVariant& amount = s.jum[n - 1];
        Line line(out, "CRE00301");
        line.L(s.kodJp[n - 1], 3).Z(F::amountText(amount), 15);
        levyDetail(line, s, n);
        line.end();
    }

    const QByteArrayView kppnCode = s.kodKppnNull ? QByteArrayView(settings.kppnCode) : s.kodKppn;
    const QByteArrayView kppnName = s.kodKppnNull ? QByteArrayView(settings.kppnName) : s.untKppn;
    const QByteArrayView branch = F::trimmed(s.cabangBank).isEmpty() ? QByteArrayView(settings.branch) : s.cabangBank;

    Line(out, "CRE00401CM ").L(s.kodKpbc, 6).end();
    Line(out, "CRE00401TC ").L(kppnCode, 6).B(16).L(kppnName, 30).end();
    // The kind has one position of its own in both files; refusal() keeps longer kinds out.
    Q_UNUSED(layout);
    Line(out, "CRE00401PR ")
        .put(settings.bankKindFlag())
        .B(5)
        .L(F::trimmed(s.kodId), 1)
        .L(s.npwpIm, 15)
        .L(s.namIm, 50)
        .L(s.ala1Im, 35)
        .L(s.ala2Im, 35)
        .end();
    Line bank(out, "CRE00401BK 000000");
    if (settings.bankKind <= 2)
        bank.R(settings.npwp, 16);
    else
        bank.B(16);
    bank.L(settings.bankName, 30).B(20).L(branch, 30).end();
    Line(out, "UNZ00101").end();
}
