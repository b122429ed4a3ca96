#pragma once
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// One queued EDIFACT message: one slip group of an SSPCP flat file, known by its 14-character
// reference (ENV00101 positions 39-52). Records are kept as the flat file had them, one QChar
// per byte.
struct SimMessage
{
    QString reference;
    QString recipient; // EDI number of the customs office it is addressed to
    QString document;  // document name given on the build command line
    QDateTime queuedAt;
    QStringList records;

    // Fields the office reads, trimmed; "" when the record or the positions are absent.
    QString ntb() const;
    QString ntpn() const;
    QString customsOffice() const;
    QString documentField() const; // CRE00101 positions 9-34, untrimmed
    QString bankReference() const; // bank code + location + reference + receipt date YYYYMMDD

    QJsonObject toJson() const;
    static SimMessage fromJson(const QJsonObject& o);

    // The groups of a flat file. Refuses the whole file (empty list, `error` set) when any line
    // breaks the layout: unknown tag, wrong length, a group not opened by ENV00101 or not closed
    // by UNZ00101, a line not ended by CR LF.
    static QList<SimMessage> parseFlatFile(const QByteArray& bytes, QString* error);

private:
    // Positions are 1-based as in the layout tables.
    QString field(const QString& prefix, int from, int width) const;
};
