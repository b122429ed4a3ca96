#include "maintenance/FlatRecord.h"

#include "maintenance/StagedSlip.h"

#include <QRegularExpression>
#include <QTime>

QString FlatRecord::field(int start, int length) const
{
    const QString piece = raw(start, length);
    qsizetype from = 0;
    qsizetype to = piece.size();
    while (from < to && piece.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && piece.at(to - 1) == QLatin1Char(' '))
        --to;
    return piece.mid(from, to - from);
}

QDate FlatRecord::date(const QString& digits)
{
    static const QRegularExpression allDigits(QStringLiteral("^\\d+$"));
    if (!allDigits.match(digits).hasMatch())
        return {};
    if (digits.size() == 8)
        return QDate(digits.left(4).toInt(), digits.mid(4, 2).toInt(), digits.mid(6, 2).toInt());
    if (digits.size() == 6)
        return QDate(digits.left(4).toInt(), digits.mid(4, 2).toInt(), 1);
    return {};
}

bool FlatRecord::amount(const QString& text, double* value)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?\\d+(?:\\.\\d+)?$"));
    if (text.isEmpty()) {
        *value = 0;
        return true;
    }
    if (!number.match(text).hasMatch())
        return false;
    *value = text.toDouble();
    return true;
}

QVariant FlatRecord::paymentCode(const QString& code)
{
    if (code.isEmpty())
        return {};
    bool numeric = false;
    const int n = code.toInt(&numeric);
    return numeric ? QVariant(n) : QVariant(code);
}

QString FlatRecord::time(const QString& digits)
{
    const QTime t = QTime::fromString(digits, QStringLiteral("HHmm"));
    return t.isValid() && digits.size() == 4 ? t.toString(QStringLiteral("HH:mm")) : QString();
}

bool FlatRecord::takePayer(StagedSlip& slip, int nameWidth, int addressWidth, QString* why) const
{
    const QString identity = field(18, 1);
    if (identity.isEmpty() || !identity.at(0).isDigit()) {
        *why = QStringLiteral("jenis identitas (KOD_ID) \"%1\" bukan angka").arg(identity);
        return false;
    }
    const int address = 34 + nameWidth;
    slip.set(QStringLiteral("KOD_ID"), identity.toInt());
    slip.set(QStringLiteral("NPWP_IM"), field(19, 15));
    slip.set(QStringLiteral("NAM_IM"), field(34, nameWidth));
    slip.set(QStringLiteral("ALA1_IM"), field(address, addressWidth));
    slip.set(QStringLiteral("ALA2_IM"), field(address + addressWidth, addressWidth));
    return true;
}

void FlatRecord::splitDocument(StagedSlip& slip, const QString& document)
{
    slip.set(QStringLiteral("KOD_IM"), document.left(6).trimmed());
    slip.set(QStringLiteral("REG_IM"), document.mid(6, 6).trimmed());
    slip.set(QStringLiteral("TAN_AP"), document.mid(12, 8).trimmed());
    slip.set(QStringLiteral("NOM_AP"), document.right(6).trimmed());
}
