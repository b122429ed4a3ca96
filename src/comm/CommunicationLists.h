#pragma once
#include "edifact/SlipListing.h"

#include <QList>
#include <optional>

class Database;

// The two slip lists of the communication window: the translator's queue (QUEUED slips, which the
// next run sends) and the sent slips (every slip past the queue: DELIVERED, COMPLETED, ERRORS,
// REJECT), the only slips that may be resent.
namespace CommunicationLists {
SlipListing::Filter queue();
SlipListing::Filter sent();
// The sent list's row of `car`; nullopt when the list does not hold it.
std::optional<SlipListing::Row> sentSlip(Database& db, const QString& car);
} // namespace CommunicationLists
