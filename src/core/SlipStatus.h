#pragma once
#include <QString>
#include <optional>

// The status of a slip (column TRA of SSPCP) on its road: EDIT -> READY -> QUEUED -> DELIVERED /
// COMPLETED / ERRORS, REJECT from a response, QUEUED -> READY after a cancel. The stored text is
// the upper-case English word; nothing else is ever written to TRA.
enum class SlipStatus { Edit, Ready, Queued, Delivered, Completed, Errors, Reject };

namespace SlipStatuses {
// The text stored in TRA ("READY").
QString text(SlipStatus status);
// The status a stored text names; nullopt for NULL, blank or an unknown word.
std::optional<SlipStatus> fromText(const QString& stored);
// True when the stored text names exactly `status`.
bool is(const QString& stored, SlipStatus status);
// Every status, in road order.
const QList<SlipStatus>& all();
} // namespace SlipStatuses
