#include "comm/CommunicationLists.h"

namespace {
// The communication window dates a slip without a basis document by its receipt.
constexpr auto kReceiptDate = SlipListing::Filter::ApplicationDate::Receipt;

// Slips not yet handed to the network are never in the sent list.
SlipListing::Filter sentFilter(const QString& car = {})
{
    return {{SlipStatus::Edit, SlipStatus::Ready, SlipStatus::Queued}, true, car, kReceiptDate};
}
} // namespace

namespace CommunicationLists {

SlipListing::Filter queue()
{
    return {{SlipStatus::Queued}, false, {}, kReceiptDate};
}

SlipListing::Filter sent()
{
    return sentFilter();
}

std::optional<SlipListing::Row> sentSlip(Database& db, const QString& car)
{
    if (car.isEmpty())
        return std::nullopt;
    const QList<SlipListing::Row> rows = SlipListing::rows(db, sentFilter(car));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

} // namespace CommunicationLists
