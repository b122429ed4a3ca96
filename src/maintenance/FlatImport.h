#pragma once
#include "maintenance/SlipLists.h"
#include "maintenance/StagedFile.h"
#include "maintenance/StagingArea.h"
#include "maintenance/WorkProgress.h"

#include <QHash>
#include <QStringList>
#include <optional>

struct Session;
struct StagedSlip;

// Import of SSPCP flat files from other workstations: the file is read into tmpSSPCP (see
// Flat60Reader and Flat55Reader), the customs office's names are added from KODK, the user ticks
// slips, and the ticked ones are copied into SSPCP (see StagingArea::copy).
//
// Version 6.0 replaces stored slips of the same CAR: those still in EDIT or READY without asking,
// those further on only when the user says so. Version 5.5 adds new slips only; a slip that is
// stored already is left alone and reported. Responses of a replaced slip stay as they are.
class FlatImport
{
public:
    enum class Version { V60, V55 };

    // "6.0" or "5.5"; nullopt for anything else.
    static std::optional<Version> versionNamed(const QString& name);

    FlatImport(Session& session, Version version) : m_session(session), m_version(version) {}

    // Empties tmpSSPCP and reads the file into it, in one transaction: a read that fails or is
    // stopped leaves the staging table as it was. A missing file leaves it empty.
    StagedFile read(const QString& path, const WorkProgress& progress = {});
    // The window's "Lihat...": refuses an empty path (false: the list stays as it is), reads, and
    // reports problems.
    bool readShown(const QString& path, const WorkProgress& progress = {});

    QList<SlipLists::Row> listedRows();

    // What importing `cars` will do (version 6.0 asks about each stored slip past READY): the
    // slips to import, one summary line per slip, and the outcomes of the slips left out.
    struct Plan
    {
        QStringList cars;
        QStringList summary;
        QList<SlipOutcome> leftOut;
    };
    Plan plan(const QStringList& cars);

    StagingArea::CopyResult import(const QStringList& cars, const WorkProgress& progress = {});
    // The window's "&Impor": refuses an empty selection, asks, imports, and says how it went.
    bool importChecked(const QStringList& cars, const WorkProgress& progress = {});

private:
    bool stage(StagingArea& staging, StagedSlip slip, QHash<QString, int>& seen, QList<LineProblem>& problems);

    Session& m_session;
    Version m_version;
    QHash<QString, QStringList> m_offices; // KOD_KPBC -> NAM_KPBC, NOM_KPBC, KET_KPBC
};
