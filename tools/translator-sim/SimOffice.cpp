/*
 * Plays the customs office during a send by answering each message according to the prefix of its
 * upper-cased NTB field. Every received message is recorded in office/received. ERR gets only an
 * ERRORS status. All other messages get DELIVERED, and then DLV stops there, LAT is parked in
 * office/pending, REJ is answered with a rejection kind, and anything else is answered with 100.
 * Answers go to office/outbox, keyed by reference, through complete(). answerPending, receive and
 * handOverResponses are called in that order, and the last one moves the whole outbox into the
 * translator's inbox.
 */
#include "SimOffice.h"

#include "SimFolder.h"
#include "SimMessage.h"
#include "SimResponse.h"
#include "SimStore.h"

#include <QRegularExpression>

namespace {
const QString kMarker = QStringLiteral("SSPCP");
const QString kPending = QStringLiteral("office/pending");
const QString kReceived = QStringLiteral("office/received");
const QString kOutbox = QStringLiteral("office/outbox");
const QString kInbox = QStringLiteral("inbox");
} // namespace

// The response is stamped with the folder's clock. Putting it under the message reference replaces
// any earlier response for that reference still waiting in the outbox.
QStringList SimOffice::complete(const SimMessage& message, const QString& kind)
{
    SimStore outbox(m_folder.subfolder(kOutbox));
    const SimResponse response = SimResponse::answer(message, kind, m_folder.now());
    outbox.put(message.reference, response.toJson());
    return m_folder.statusBlock(kMarker, message.reference, message.recipient, QStringLiteral("COMPLETED"));
}

// takeAll empties pending, so each parked message is answered once, always with kind 100.
QStringList SimOffice::answerPending()
{
    QStringList log;
    SimStore pending(m_folder.subfolder(kPending));
    for (const QJsonObject& item : pending.takeAll())
        log += complete(SimMessage::fromJson(item), QStringLiteral("100"));
    return log;
}

QStringList SimOffice::receive(const QList<SimMessage>& messages)
{
    // Anchored at the start, this captures the three digits right after REJ. For example,
    // "REJ130A" gives kind 130, while "REJECTED" has no digits and falls back to 110 below.
    static const QRegularExpression rejectKind(QStringLiteral("^REJ(\\d{3})"));
    QStringList log;
    SimStore received(m_folder.subfolder(kReceived));
    SimStore pending(m_folder.subfolder(kPending));
    for (const SimMessage& m : messages) {
        // Every message is recorded in received before it is classified, including ERR messages.
        received.put(m.reference, m.toJson());
        // The NTB is upper-cased so that a prefix like "lat" matches the same way as "LAT".
        const QString ntb = m.ntb().toUpper();
        if (ntb.startsWith(QLatin1String("ERR"))) {
            log += m_folder.statusBlock(kMarker, m.reference, m.recipient, QStringLiteral("ERRORS"));
            continue;
        }
        log += m_folder.statusBlock(kMarker, m.reference, m.recipient, QStringLiteral("DELIVERED"));
        if (ntb.startsWith(QLatin1String("DLV")))
            continue;
        if (ntb.startsWith(QLatin1String("LAT"))) {
            // A parked message gets its answer at the start of the next send, so its response
            // reaches the inbox one send later.
            pending.put(m.reference, m.toJson());
            continue;
        }
        QString kind = QStringLiteral("100");
        if (ntb.startsWith(QLatin1String("REJ"))) {
            const QRegularExpressionMatch match = rejectKind.match(ntb);
            kind = match.hasMatch() ? match.captured(1) : QStringLiteral("110");
        }
        log += complete(m, kind);
    }
    return log;
}

int SimOffice::handOverResponses()
{
    SimStore outbox(m_folder.subfolder(kOutbox));
    SimStore inbox(m_folder.subfolder(kInbox));
    const QList<QJsonObject> responses = outbox.takeAll();
    // Keys are reference#(inbox count + 1), so two responses for the same reference from different
    // sends do not replace each other. For example, with 2 items already in the inbox the next key
    // is REF#3, and the count rises with each put in this loop.
    for (const QJsonObject& r : responses)
        inbox.put(
            r.value(QStringLiteral("reference")).toString() + QLatin1Char('#') + QString::number(inbox.count() + 1), r);
    return int(responses.size());
}
