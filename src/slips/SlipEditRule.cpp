/*
 * Turns a form's status text and response text into a verdict on editing. UNKNOWN and unparsed
 * texts are settled first, then each known status in the switch.
 */
#include "slips/SlipEditRule.h"

#include "core/SlipStatus.h"

SlipEditRule::Verdict SlipEditRule::judge(const QString& status, const QString& responseText)
{
    if (status == QLatin1String("UNKNOWN"))
        return Verdict::Editable;
    const std::optional<SlipStatus> known = SlipStatuses::fromText(status);
    if (!known)
        return Verdict::Refused;
    switch (*known) {
    case SlipStatus::Edit:
    case SlipStatus::Ready:
    case SlipStatus::Errors:
    case SlipStatus::Reject:
        return Verdict::Editable;
    case SlipStatus::Completed:
        // The match on "Reject" is case-sensitive and may fall anywhere in the response text.
        return responseText.contains(QLatin1String("Reject")) ? Verdict::CancelFirst : Verdict::Refused;
    case SlipStatus::Queued:
    case SlipStatus::Delivered:
        return Verdict::Refused;
    }
    return Verdict::Refused;
}
