/*
 * Builds the fixed-width records of the office's answer to one message and carries them through
 * JSON for the outbox and inbox stores. answer() takes the header and document from the message,
 * stamps the time it is given, and writes one or two RES00301 text lines. An accepted answer (kind
 * 100) carries NTB, NTPN and a remark. Every other kind carries NTB and a rejection reason from
 * reason(). The closing records hold the office, the kind, a fixed official and the bank
 * reference.
 */
#include "SimResponse.h"

#include "SimMessage.h"

#include <QJsonArray>

namespace {
// Pads with blanks to width w and cuts anything longer, so every field keeps its width. For
// example, L("AB", 4) gives "AB  " and L("ABCDE", 4) gives "ABCD".
QString L(const QString& x, int w)
{
    return x.leftJustified(w, QLatin1Char(' '), true);
}

// A text line is 11 characters of tag and qualifier, a 22-character heading and 60 characters of
// text, 93 characters in all.
QString line(const QString& heading, const QString& text)
{
    return QStringLiteral("RES00301AAO") + L(heading, 22) + L(text, 60);
}
} // namespace

// Codes 110 to 140 have fixed texts. Any other code, such as a three-digit kind taken from a REJ
// prefix, gives "RESPON JENIS " followed by the code, for example "RESPON JENIS 150".
QString SimResponse::reason(const QString& kind)
{
    if (kind == QLatin1String("110"))
        return QStringLiteral("DATA SSPCP TIDAK LOLOS VALIDASI");
    if (kind == QLatin1String("120"))
        return QStringLiteral("KONFIRMASI PEMBAYARAN TIDAK SESUAI");
    if (kind == QLatin1String("130"))
        return QStringLiteral("DITOLAK OLEH PETUGAS");
    if (kind == QLatin1String("140"))
        return QStringLiteral("MELEWATI BATAS WAKTU REKONSILIASI");
    return QStringLiteral("RESPON JENIS ") + kind;
}

SimResponse SimResponse::answer(const SimMessage& m, const QString& kind, const QDateTime& at)
{
    SimResponse r;
    r.reference = m.reference;
    r.recipient = m.recipient;
    r.kind = kind;
    // The widths 8 + 20 + 10 put the reference at positions 39-52, the same positions it has in
    // the message's own ENV00101.
    r.records << QStringLiteral("ENV00101") + L(m.recipient, 20) + L(QStringLiteral("RSSPCP"), 10) + L(m.reference, 14);
    r.records << QStringLiteral("RES00101") + L(m.documentField(), 26) + QString(12, QLatin1Char(' '));
    // The 14-digit timestamp sits between two fixed three-character codes.
    r.records << QStringLiteral("RES00201137") + at.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("204");
    r.records << line(QStringLiteral("NTB"), m.ntb());
    // Only kind 100 carries NTPN and a remark. Every other kind gets a single reason line instead.
    if (kind == QLatin1String("100")) {
        r.records << line(QStringLiteral("NTPN"), m.ntpn());
        r.records << line(QStringLiteral("KETERANGAN"), QStringLiteral("SSPCP DITERIMA DAN DICATAT"));
    } else {
        r.records << line(QStringLiteral("ALASAN PENOLAKAN"), reason(kind));
    }
    // The office code is cut to 6 characters and the kind to 3, so an over-long kind cannot shift
    // the record.
    r.records << QStringLiteral("RES00401   ") + L(m.customsOffice(), 6) + L(kind, 3);
    r.records << QStringLiteral("RES00501   ") + L(QStringLiteral("1965010119900310"), 16) +
                     L(QStringLiteral("PEJABAT KANTOR SIMULASI"), 50) +
                     L(QStringLiteral("KEPALA SEKSI PERBENDAHARAAN"), 70);
    r.records << QStringLiteral("RES00801   ") + L(m.bankReference(), 21);
    return r;
}

QJsonObject SimResponse::toJson() const
{
    return {{QStringLiteral("reference"), reference},
            {QStringLiteral("recipient"), recipient},
            {QStringLiteral("kind"), kind},
            {QStringLiteral("records"), QJsonArray::fromStringList(records)}};
}

// A missing key reads as an empty string, and any non-string entry in records becomes an empty
// record.
SimResponse SimResponse::fromJson(const QJsonObject& o)
{
    SimResponse r;
    r.reference = o.value(QStringLiteral("reference")).toString();
    r.recipient = o.value(QStringLiteral("recipient")).toString();
    r.kind = o.value(QStringLiteral("kind")).toString();
    for (const QJsonValue& v : o.value(QStringLiteral("records")).toArray())
        r.records << v.toString();
    return r;
}
