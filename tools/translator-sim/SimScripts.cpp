/*
 * Runs the four translator scripts against stores that share one folder: queue, inbox, extracted
 * and the office's folders. build splits a flat file into messages and queues them, and cancel
 * removes one queued message. send lets SimOffice answer the pending messages, receive the whole
 * queue and move the responses to the inbox. extract writes the inbox responses to the target
 * file, copies them to extracted and empties the inbox. Each script writes a status under its
 * script name and returns 0 or 1. The FAIL_BUILD, FAIL_CANCEL, FAIL_SEND and BAD_RESPONSE switches
 * force failures or corrupt the output.
 */
#include "SimScripts.h"

#include "SimFolder.h"
#include "SimMessage.h"
#include "SimOffice.h"
#include "SimResponse.h"
#include "SimStore.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QString kQueue = QStringLiteral("queue");
const QString kInbox = QStringLiteral("inbox");
const QString kExtracted = QStringLiteral("extracted");

// The switch's own lines are used when it has any; otherwise the single fallback line is used.
QStringList switchText(const SimFolder& folder, const QString& name, const QString& fallback)
{
    const QStringList lines = folder.switchLines(name);
    return lines.isEmpty() ? QStringList{fallback} : lines;
}
} // namespace

// The first ACTION line with a known word decides; a line with an unknown word is skipped and the
// scan goes on. Without such a line the base name decides, ignoring case, so "pkccom.scr" gives
// Send. A missing file gives Unknown before anything is read.
SimScripts::Action SimScripts::actionOf(const QString& scriptPath)
{
    if (scriptPath.isEmpty() || !QFileInfo(scriptPath).isFile())
        return Action::Unknown;
    for (const QString& line : SimFolder::readLines(scriptPath)) {
        const QString t = line.trimmed();
        if (!t.startsWith(QLatin1String("ACTION "), Qt::CaseInsensitive))
            continue;
        // mid(7) skips the seven characters of "ACTION ".
        const QString word = t.mid(7).trimmed().toUpper();
        if (word == QLatin1String("BUILD"))
            return Action::Build;
        if (word == QLatin1String("CANCEL"))
            return Action::Cancel;
        if (word == QLatin1String("SEND"))
            return Action::Send;
        if (word == QLatin1String("EXTRACT"))
            return Action::Extract;
    }
    const QString name = QFileInfo(scriptPath).completeBaseName().toUpper();
    if (name == QLatin1String("PKGWQ"))
        return Action::Build;
    if (name == QLatin1String("PKGWUNQ"))
        return Action::Cancel;
    if (name == QLatin1String("PKCCOM"))
        return Action::Send;
    if (name == QLatin1String("PKCXTC"))
        return Action::Extract;
    return Action::Unknown;
}

// This maps back to the same names that actionOf recognises; Unknown gives an empty string.
QString SimScripts::scriptName(Action action)
{
    switch (action) {
    case Action::Build:
        return QStringLiteral("PKGWQ");
    case Action::Cancel:
        return QStringLiteral("PKGWUNQ");
    case Action::Send:
        return QStringLiteral("PKCCOM");
    case Action::Extract:
        return QStringLiteral("PKCXTC");
    case Action::Unknown:
        break;
    }
    return {};
}

// The flat file path comes from argument 0, the document name from argument 1 and the recipient
// from argument 3.
int SimScripts::build(const SimFolder& folder, const QStringList& args)
{
    const QString script = QStringLiteral("PKGWQ");
    auto refuse = [&](const QStringList& why) {
        folder.writeStatus(script, 1, why);
        return 1;
    };
    // The switch is checked before any argument, so the build fails even on valid input and
    // nothing is queued.
    if (folder.hasSwitch(QStringLiteral("FAIL_BUILD")))
        return refuse(
            switchText(folder, QStringLiteral("FAIL_BUILD"), QStringLiteral("Pembentukan EDIFACT ditolak (simulasi)")));
    const QString flatPath = args.value(0);
    const QString recipient = args.value(3).trimmed();
    if (recipient.isEmpty())
        return refuse({QStringLiteral("Nomor EDI penerima kosong")});
    QFile flat(flatPath);
    if (flatPath.isEmpty() || !flat.open(QIODevice::ReadOnly))
        return refuse({QStringLiteral("Flat file %1 tidak dapat dibaca").arg(flatPath)});
    QString error;
    const QList<SimMessage> groups = SimMessage::parseFlatFile(flat.readAll(), &error);
    // parseFlatFile refuses the whole file on one bad line, so the queue stays untouched and the
    // parser's error becomes a second status line.
    if (groups.isEmpty())
        return refuse({QStringLiteral("Format flat file salah"), error});

    SimStore queue(folder.subfolder(kQueue));
    QStringList log;
    // m is a copy, so the command-line recipient and document, which every group shares, and the
    // queue time are set before it is stored.
    for (SimMessage m : groups) {
        m.recipient = recipient;
        m.document = args.value(1);
        m.queuedAt = folder.now();
        // A reference that is already queued is replaced and moves to the end instead of being
        // duplicated. Groups queued before a failed write stay in the queue.
        if (!queue.put(m.reference, m.toJson()))
            return refuse({QStringLiteral("Antrian tidak dapat ditulis")});
        log += folder.statusBlock(QStringLiteral("SSPCP"), m.reference, recipient, QStringLiteral("QUEUED"));
    }
    SimFolder::writeLines(folder.filePath(QStringLiteral("PKGWQ.LOG")), log);
    folder.writeStatus(script, 0, {QStringLiteral("%1 pesan masuk antrian").arg(groups.size())});
    return 0;
}

int SimScripts::cancel(const SimFolder& folder, const QStringList& args)
{
    const QString script = QStringLiteral("PKGWUNQ");
    // The reference is the word between "SSPCP" and "SNRF".
    const QString reference = args.value(1).trimmed();
    if (folder.hasSwitch(QStringLiteral("FAIL_CANCEL"))) {
        const QStringList lines = folder.switchLines(QStringLiteral("FAIL_CANCEL"));
        bool ok = false;
        // The switch's first line becomes the status code; a non-number or 0 becomes 9. For
        // example, "3" gives status 3 and "abc" gives 9, and the exit code is 1 either way.
        int code = lines.value(0).trimmed().toInt(&ok);
        if (!ok || code == 0)
            code = 9;
        folder.writeStatus(script, code, {QStringLiteral("Pembatalan ditolak (simulasi)")});
        return 1;
    }
    SimStore queue(folder.subfolder(kQueue));
    for (const QJsonObject& item : queue.all()) {
        const QString queued = item.value(QStringLiteral("reference")).toString();
        // The stored reference is trimmed before comparing, because references are kept as the
        // flat file had them. An empty argument never matches and ends in status 2.
        if (queued.trimmed() == reference && !reference.isEmpty()) {
            // Only the first match is removed.
            queue.take(queued);
            folder.writeStatus(script, 0, {QStringLiteral("Pesan %1 dibatalkan").arg(reference)});
            return 0;
        }
    }
    folder.writeStatus(script, 2, {QStringLiteral("Pesan %1 tidak ada dalam antrian").arg(reference)});
    return 1;
}

int SimScripts::send(const SimFolder& folder, const QStringList& args)
{
    const QString script = QStringLiteral("PKCCOM");
    // All arguments are joined, so args {"NET", "A"} name the network "NET A".
    const QString network = args.join(QLatin1Char(' ')).trimmed();
    if (folder.hasSwitch(QStringLiteral("FAIL_SEND"))) {
        folder.writeStatus(
            script, 1,
            switchText(folder, QStringLiteral("FAIL_SEND"), QStringLiteral("Koneksi ke jaringan gagal (simulasi)")));
        return 1;
    }
    if (network.isEmpty()) {
        folder.writeStatus(script, 1, {QStringLiteral("Nama network kosong")});
        return 1;
    }
    SimOffice office(folder);
    // Pending messages are answered before the queue is received, so a LAT message in this send
    // waits for the next send.
    QStringList log = office.answerPending();
    SimStore queue(folder.subfolder(kQueue));
    QList<SimMessage> messages;
    // The queue is emptied in one step, and the messages keep their queue order.
    for (const QJsonObject& item : queue.takeAll())
        messages << SimMessage::fromJson(item);
    log += office.receive(messages);
    // This count includes both the pending answers and the answers to this send's messages.
    const int responses = office.handOverResponses();
    SimFolder::writeLines(folder.filePath(QStringLiteral("PKCCOM.LOG")), log);
    folder.writeStatus(script, 0,
                       {QStringLiteral("%1 pesan terkirim ke %2, %3 respon diterima")
                            .arg(messages.size())
                            .arg(network)
                            .arg(responses)});
    return 0;
}

int SimScripts::extract(const SimFolder& folder, const QStringList& args)
{
    const QString script = QStringLiteral("PKCXTC");
    const QString target = args.value(0);
    SimStore inbox(folder.subfolder(kInbox));
    const QList<QJsonObject> items = inbox.all();
    // With nothing to extract the script succeeds, writes an empty log and does not touch the
    // target, even when no target name was given.
    if (items.isEmpty()) {
        SimFolder::writeLines(folder.filePath(QStringLiteral("PKCXTC.LOG")), {});
        folder.writeStatus(script, 0, {QStringLiteral("0 respon diekstrak")});
        return 0;
    }
    if (target.isEmpty()) {
        folder.writeStatus(script, 1, {QStringLiteral("Nama file respon kosong")});
        return 1;
    }
    QStringList lines;
    // The corrupt lines go before the real records: the switch's own lines, or else three default
    // lines.
    if (folder.hasSwitch(QStringLiteral("BAD_RESPONSE"))) {
        const QStringList own = folder.switchLines(QStringLiteral("BAD_RESPONSE"));
        lines += own.isEmpty() ? QStringList{QStringLiteral("RES004"), QStringLiteral("XXX00101 TAG TIDAK DIKENAL"),
                                             QStringLiteral("RES00401   04")}
                               : own;
    }
    QStringList log;
    for (const QJsonObject& item : items) {
        const SimResponse r = SimResponse::fromJson(item);
        lines += r.records;
        log += folder.statusBlock(QStringLiteral("RSSPCP"), r.reference, r.recipient, QStringLiteral("RECEIVED"));
    }
    // After the records, a RES00101 copying the last response's document part (its record 1
    // without the 8-character tag) is added, followed by a fixed RES00401.
    if (folder.hasSwitch(QStringLiteral("BAD_RESPONSE")))
        lines << QStringLiteral("RES00101") + SimResponse::fromJson(items.last()).records.value(1).mid(8)
              << QStringLiteral("RES00401   040300100");
    // On a write failure the inbox is kept, so a later extract writes the same responses again.
    if (!SimFolder::writeLines(target, lines)) {
        folder.writeStatus(script, 1, {QStringLiteral("File respon %1 tidak dapat ditulis").arg(target)});
        return 1;
    }
    SimStore extracted(folder.subfolder(kExtracted));
    // Keys are reference#(count + 1), so repeated extracts of one reference pile up in extracted
    // instead of replacing each other.
    for (const QJsonObject& item : items) {
        const QString key = item.value(QStringLiteral("reference")).toString() + QLatin1Char('#') +
                            QString::number(extracted.count() + 1);
        extracted.put(key, item);
    }
    // Handed over: the next extract writes only what arrives later.
    inbox.takeAll();
    SimFolder::writeLines(folder.filePath(QStringLiteral("PKCXTC.LOG")), log);
    folder.writeStatus(script, 0, {QStringLiteral("%1 respon diekstrak").arg(items.size())});
    return 0;
}
