#pragma once
#include "slips/SlipRecord.h"

struct Session;

// Makes a new slip from a stored one, for a payer who pays the same levies again. The copy keeps
// what describes the payment (payer, office, document, levies) and leaves behind what belonged to
// the old slip and its message: no document key, bank reference, NTB or NTPN, no message
// reference (SNRF), no EDIFACT, sending or response dates; it starts as "EDIT" with no response
// ("000"), today's document date and time, and today's receipt date and time proposed.
//
// Nothing is written here: the copy is a record the entry form shows as a new slip and saves (or
// abandons) like one, so an abandoned copy leaves nothing behind.
class SlipCopier
{
public:
    explicit SlipCopier(Session& session) : m_session(session) {}

    // The unsaved copy of the stored slip `sourceRowid`; an empty record when there is none.
    SlipRecord copyOf(qint64 sourceRowid) const;

private:
    Session& m_session;
};
