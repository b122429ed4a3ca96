#pragma once
#include <QString>
#include <QStringList>
#include <optional>

struct Session;

// Deletion of chosen slips that have gone no further than READY. All or nothing: when one of them
// is in another status (or no longer stored), none is deleted. Responses stay in RESPON.
class SlipDeletion
{
public:
    struct Result
    {
        bool deleted = false;
        int count = 0;         // slips deleted
        QString refusedCar;    // the first slip that is not EDIT or READY
        QString refusedStatus; // its status ("" when it is not stored)
        QString error;         // the database refused the deletion; nothing was deleted
    };

    explicit SlipDeletion(Session& session) : m_session(session) {}

    // Checks and deletes in one transaction, so a slip cannot change its status in between.
    Result remove(const QStringList& cars);
    // The window's "Delete": refuses an empty selection, asks, deletes, and says how it went; a
    // refusal names the slip that blocked it.
    // nullopt when it stopped before trying (nothing ticked, the question answered No).
    std::optional<Result> deleteChecked(const QStringList& cars);

private:
    Session& m_session;
};
