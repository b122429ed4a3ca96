/*
 * Maps each slip status to the upper-case word stored in TRA and back. fromText and is compare
 * with text(), so a stored word matches only when spelled exactly, with no trimming or case
 * folding.
 */
#include "core/SlipStatus.h"

#include <QList>

namespace SlipStatuses {

QString text(SlipStatus status)
{
    switch (status) {
    case SlipStatus::Edit:
        return QStringLiteral("EDIT");
    case SlipStatus::Ready:
        return QStringLiteral("READY");
    case SlipStatus::Queued:
        return QStringLiteral("QUEUED");
    case SlipStatus::Delivered:
        return QStringLiteral("DELIVERED");
    case SlipStatus::Completed:
        return QStringLiteral("COMPLETED");
    case SlipStatus::Errors:
        return QStringLiteral("ERRORS");
    case SlipStatus::Reject:
        return QStringLiteral("REJECT");
    }
    // Reached only for a value outside the listed members; its empty text matches no status in
    // fromText.
    return QString();
}

std::optional<SlipStatus> fromText(const QString& stored)
{
    // Linear search over the seven statuses in road order; the first whose word equals the stored
    // text wins.
    for (SlipStatus status : all())
        if (stored == text(status))
            return status;
    return std::nullopt;
}

bool is(const QString& stored, SlipStatus status)
{
    return stored == text(status);
}

const QList<SlipStatus>& all()
{
    static const QList<SlipStatus> statuses{SlipStatus::Edit,      SlipStatus::Ready,     SlipStatus::Queued,
                                            SlipStatus::Delivered, SlipStatus::Completed, SlipStatus::Errors,
                                            SlipStatus::Reject};
    return statuses;
}

} // namespace SlipStatuses
