#pragma once
#include "maintenance/SlipLists.h"
#include "maintenance/StagedFile.h"
#include "maintenance/StagingArea.h"
#include "maintenance/WorkProgress.h"

#include <QStringList>

struct Session;

// Restore of a backup (.DAT) file: the file is read into tmpSSPCP and tmpRESPON (see
// BackupFileReader), the user ticks slips, and the ticked ones are copied with their responses
// into SSPCP and RESPON (see StagingArea::copy), replacing stored slips of the same CAR. A
// restored slip keeps the status and every other value it had when it was backed up.
//
// Unlike the copy that restored every staged response, a slip's responses go only with that slip:
// those of slips left unticked stay staged with them, so no slip is ever restored without its
// responses and no response arrives without its slip.
class SlipRestore
{
public:
    explicit SlipRestore(Session& session) : m_session(session) {}

    // Empties both staging tables and reads the file into them, in one transaction: a read that
    // fails or is stopped leaves the staging tables as they were. A missing file leaves them empty.
    StagedFile read(const QString& path, const WorkProgress& progress = {});
    // The window's "Lihat...": refuses an empty path, reads, and reports problems.
    bool readShown(const QString& path, const WorkProgress& progress = {});

    QList<SlipLists::Row> listedRows();

    StagingArea::CopyResult restore(const QStringList& cars, const WorkProgress& progress = {});
    // The window's "&Restore": refuses an empty selection, asks, restores, and says how it went.
    bool restoreChecked(const QStringList& cars, const WorkProgress& progress = {});

private:
    Session& m_session;
};
