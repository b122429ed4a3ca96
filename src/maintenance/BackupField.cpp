#include "maintenance/BackupField.h"

#include "core/Windows1252.h"
#include "db/Database.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <cmath>

namespace {
const QRegularExpression& isoDate()
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"));
    return re;
}

const QRegularExpression& dayFirstDate()
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})(?:\\s+(\\d{1,2})[:.](\\d{2})(?:[:.](\\d{2}))?)?$"));
    return re;
}

const QRegularExpression& plainNumber()
{
    static const QRegularExpression re(QStringLiteral("^[-+]?\\d+(?:\\.\\d+)?$"));
    return re;
}

QString twoDigits(const QString& digits)
{
    return digits.rightJustified(2, QLatin1Char('0'));
}

// The shortest decimal text that reads back as the same double, with "," before the decimals.
QString decimalText(double d)
{
    QString s = QString::number(d, 'f', QLocale::FloatingPointShortest);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

bool writeNumber(const QVariant& stored, SlipColumns::Kind kind, QString* text, QString* why)
{
    switch (stored.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        *text = QString::number(stored.toLongLong());
        return true;
    case QMetaType::Double: {
        const double d = stored.toDouble();
        if (!std::isfinite(d)) {
            *why = QStringLiteral("berisi nilai yang bukan angka");
            return false;
        }
        *text = decimalText(d);
        return true;
    }
    default: {
        // A number kept as text (older rows): written only when it is a plain number.
        const QString t = Database::toText(stored).trimmed();
        if (!plainNumber().match(t).hasMatch()) {
            *why = QStringLiteral("berisi \"%1\", bukan angka").arg(t);
            return false;
        }
        Q_UNUSED(kind);
        *text = QString(t).replace(QLatin1Char('.'), QLatin1Char(','));
        return true;
    }
    }
}

bool writeDate(const QVariant& stored, QString* text, QString* why)
{
    const QString t = Database::toText(stored).trimmed();
    if (const QRegularExpressionMatch m = isoDate().match(t); m.hasMatch()) {
        QString out = m.captured(3) + QLatin1Char('/') + m.captured(2) + QLatin1Char('/') + m.captured(1);
        if (m.capturedLength(4) > 0) {
            out += QLatin1Char(' ') + m.captured(4) + QLatin1Char(':') + m.captured(5);
            if (m.capturedLength(6) > 0)
                out += QLatin1Char(':') + m.captured(6);
        }
        *text = out;
        return true;
    }
    // A day-first text from an older database is written as it is; reading stores it as ISO.
    if (dayFirstDate().match(t).hasMatch()) {
        *text = t;
        return true;
    }
    *why = QStringLiteral("berisi \"%1\", bukan tanggal").arg(t);
    return false;
}

bool readNumber(const QString& field, SlipColumns::Kind kind, QVariant* value, QString* why)
{
    QString t = field.trimmed();
    if (kind == SlipColumns::Kind::YesNo) {
        static const QStringList yes{QStringLiteral("true"), QStringLiteral("benar"), QStringLiteral("ya"),
                                     QStringLiteral("yes")};
        static const QStringList no{QStringLiteral("false"), QStringLiteral("salah"), QStringLiteral("tidak"),
                                    QStringLiteral("no")};
        if (yes.contains(t, Qt::CaseInsensitive)) {
            *value = -1;
            return true;
        }
        if (no.contains(t, Qt::CaseInsensitive)) {
            *value = 0;
            return true;
        }
    }
    // Indonesian regional form: "." groups thousands, "," starts the decimals.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!plainNumber().match(t).hasMatch()) {
        *why = QStringLiteral("berisi \"%1\", bukan angka").arg(field.trimmed());
        return false;
    }
    if (kind != SlipColumns::Kind::Double && !t.contains(QLatin1Char('.'))) {
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (ok) {
            *value = n;
            return true;
        }
    }
    *value = t.toDouble();
    return true;
}

bool readDate(const QString& field, QVariant* value, QString* why)
{
    const QString t = field.trimmed();
    QDate date;
    QString time;
    if (const QRegularExpressionMatch m = dayFirstDate().match(t); m.hasMatch()) {
        date = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        if (m.capturedLength(4) > 0) {
            time = twoDigits(m.captured(4)) + QLatin1Char(':') + m.captured(5);
            if (m.capturedLength(6) > 0)
                time += QLatin1Char(':') + m.captured(6);
        }
    } else if (const QRegularExpressionMatch iso = isoDate().match(t); iso.hasMatch()) {
        date = QDate(iso.captured(1).toInt(), iso.captured(2).toInt(), iso.captured(3).toInt());
        if (iso.capturedLength(4) > 0) {
            time = iso.captured(4) + QLatin1Char(':') + iso.captured(5);
            if (iso.capturedLength(6) > 0)
                time += QLatin1Char(':') + iso.captured(6);
        }
    }
    const bool timeOk =
        time.isEmpty() ||
        QTime::fromString(time, time.size() == 5 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss")).isValid();
    if (!date.isValid() || !timeOk) {
        *why = QStringLiteral("berisi \"%1\", bukan tanggal dd/MM/yyyy").arg(t);
        return false;
    }
    QString iso = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (!time.isEmpty())
        iso += QLatin1Char(' ') + time;
    *value = iso;
    return true;
}
} // namespace

bool BackupField::write(const QVariant& stored, Kind kind, QString* text, QString* why)
{
    text->clear();
    if (!stored.isValid() || stored.isNull())
        return true;
    switch (kind) {
    case Kind::Number:
    case Kind::Double:
    case Kind::YesNo:
        return writeNumber(stored, kind, text, why);
    case Kind::Date:
        return writeDate(stored, text, why);
    case Kind::Text:
        break;
    }
    const QString t = Database::toText(stored);
    if (t.isEmpty()) {
        *text = QStringLiteral(" ");
        return true;
    }
    if (t.contains(QLatin1Char('|')) || t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n'))) {
        *why = QStringLiteral("memuat tanda | atau ganti baris");
        return false;
    }
    bool lossless = true;
    Windows1252::encode(t, &lossless);
    if (!lossless) {
        *why = QStringLiteral("memuat huruf di luar kode Windows-1252");
        return false;
    }
    *text = t;
    return true;
}

bool BackupField::read(const QString& field, Kind kind, QVariant* value, QString* why)
{
    if (field.isEmpty()) {
        *value = QVariant();
        return true;
    }
    switch (kind) {
    case Kind::Number:
    case Kind::Double:
    case Kind::YesNo:
        if (field.trimmed().isEmpty()) {
            *value = QVariant();
            return true;
        }
        return readNumber(field, kind, value, why);
    case Kind::Date:
        if (field.trimmed().isEmpty()) {
            *value = QVariant();
            return true;
        }
        return readDate(field, value, why);
    case Kind::Text:
        break;
    }
    *value = field == QLatin1String(" ") ? QStringLiteral("") : field;
    return true;
}
