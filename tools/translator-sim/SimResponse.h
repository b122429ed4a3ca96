#pragma once
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

struct SimMessage;

// A response of the simulated customs office to one message, as the records of the response
// flat file (RSSPCP.FLT) that the extract script writes.
struct SimResponse
{
    QString reference;
    QString recipient;
    QString kind; // response kind code, "100" accepted, "110".."140" rejections
    QStringList records;

    static SimResponse answer(const SimMessage& message, const QString& kind, const QDateTime& at);
    // The reason an office gives for a response kind.
    static QString reason(const QString& kind);

    QJsonObject toJson() const;
    static SimResponse fromJson(const QJsonObject& o);
};
