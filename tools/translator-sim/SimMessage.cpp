/*
 * Parses and serialises the simulated translator's flat-file messages. parseFlatFile splits CR LF
 * bytes into records and checks each tag against a table of allowed record lengths. It groups the
 * records from each ENV00101 up to its UNZ00101 into one SimMessage. The accessors then take
 * fixed-width fields from the stored records by tag prefix, and toJson and fromJson round-trip a
 * message for the store.
 */
#include "SimMessage.h"

#include <QHash>
#include <QJsonArray>

namespace {
// The allowed record lengths for each known tag; a tag with several entries accepts any of them,
// and a tag missing here is refused.
const QHash<QString, QList<int>>& layoutLengths()
{
    static const QHash<QString, QList<int>> lengths{{QStringLiteral("ENV00101"), {52}},
                                                    {QStringLiteral("CRE00101"), {54}},
                                                    {QStringLiteral("CRE00201"), {50, 64, 14, 15}},
                                                    {QStringLiteral("CRE00301"), {26, 41}},
                                                    {QStringLiteral("CRE00401"), {17, 63, 153, 113}},
                                                    {QStringLiteral("UNZ00101"), {8}}};
    return lengths;
}
} // namespace

// `from` is 1-based and applies to the first record that starts with `prefix`. With from 19 and
// width 16 it returns the characters at indices 18 to 33, fewer if the record is shorter, and ""
// when no record matches.
QString SimMessage::field(const QString& prefix, int from, int width) const
{
    for (const QString& r : records) {
        if (r.startsWith(prefix))
            return r.mid(from - 1, width);
    }
    return {};
}

QString SimMessage::ntb() const
{
    return field(QStringLiteral("CRE00201PQ "), 19, 16).trimmed();
}

QString SimMessage::ntpn() const
{
    return field(QStringLiteral("CRE00201PQ "), 35, 16).trimmed();
}

QString SimMessage::customsOffice() const
{
    return field(QStringLiteral("CRE00401CM "), 12, 6).trimmed();
}

QString SimMessage::documentField() const
{
    return field(QStringLiteral("CRE00101"), 9, 26);
}

QString SimMessage::bankReference() const
{
    // The trimmed first part is joined with the second part, which is taken untrimmed.
    return field(QStringLiteral("CRE00201ACK"), 12, 13).trimmed() + field(QStringLiteral("CRE00201ACK"), 54, 8);
}

QJsonObject SimMessage::toJson() const
{
    return {{QStringLiteral("reference"), reference},
            {QStringLiteral("recipient"), recipient},
            {QStringLiteral("document"), document},
            {QStringLiteral("queuedAt"), queuedAt.toString(Qt::ISODateWithMs)},
            {QStringLiteral("records"), QJsonArray::fromStringList(records)}};
}

SimMessage SimMessage::fromJson(const QJsonObject& o)
{
    SimMessage m;
    m.reference = o.value(QStringLiteral("reference")).toString();
    m.recipient = o.value(QStringLiteral("recipient")).toString();
    m.document = o.value(QStringLiteral("document")).toString();
    // Read back in the same ISODateWithMs form toJson writes; a missing or malformed value gives
    // an invalid QDateTime.
    m.queuedAt = QDateTime::fromString(o.value(QStringLiteral("queuedAt")).toString(), Qt::ISODateWithMs);
    for (const QJsonValue& v : o.value(QStringLiteral("records")).toArray())
        m.records << v.toString();
    return m;
}

QList<SimMessage> SimMessage::parseFlatFile(const QByteArray& bytes, QString* error)
{
    // Every refusal sets the message with a 1-based line number and returns an empty list. Since
    // input that is not refused always holds at least one closed group, an empty result means
    // failure.
    auto refuse = [error](int line, const QString& why) {
        *error = QStringLiteral("Baris %1: %2").arg(line).arg(why);
        return QList<SimMessage>{};
    };
    if (bytes.isEmpty())
        return refuse(1, QStringLiteral("flat file kosong"));
    if (!bytes.endsWith("\r\n"))
        return refuse(1, QStringLiteral("baris terakhir tidak diakhiri CR LF"));
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    // Splitting on the final CR LF leaves an empty last element; removing it keeps the line count
    // equal to the number of records.
    lines.removeLast();

    QList<SimMessage> groups;
    SimMessage current;
    bool open = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const int number = i + 1;
        // A CR or LF left inside a line means the file uses a line separator other than CR LF.
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
            return refuse(number, QStringLiteral("pemisah baris bukan CR LF"));
        const QString tag = line.left(8);
        const auto lengths = layoutLengths().constFind(tag);
        if (lengths == layoutLengths().constEnd())
            return refuse(number, QStringLiteral("tag \"%1\" tidak dikenal").arg(tag));
        // The length is checked in characters; after Latin-1 decoding each byte is one character.
        if (!lengths->contains(int(line.size())))
            return refuse(number, QStringLiteral("panjang record %1 adalah %2").arg(tag).arg(line.size()));
        if (tag == QLatin1String("ENV00101")) {
            if (open)
                return refuse(number, QStringLiteral("ENV00101 sebelum UNZ00101"));
            current = SimMessage();
            // Characters 39 to 52 of the envelope record, which are its last 14 since ENV00101
            // must be 52 long.
            current.reference = line.mid(38, 14);
            open = true;
        } else if (!open) {
            return refuse(number, QStringLiteral("record di luar kelompok ENV00101 ... UNZ00101"));
        }
        // The ENV00101 and UNZ00101 records are kept in the group's records as well.
        current.records << line;
        if (tag == QLatin1String("UNZ00101")) {
            groups << current;
            open = false;
        }
    }
    // An unclosed group is reported at the last line of the file.
    if (open)
        return refuse(int(lines.size()), QStringLiteral("kelompok tidak ditutup UNZ00101"));
    return groups;
}
