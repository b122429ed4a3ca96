#pragma once
#include "maintenance/StagingArea.h"

struct Session;

// The message after a restore or an import has copied ticked slips: the plain success text when
// every slip went through, otherwise what was stopped, failed or left out, slip by slip.
struct CopyReport
{
    QString successText; // "Data sudah direstore"
    QString work;        // "Restore", "Impor"
    QString doneWord;    // "direstore", "diimpor"

    // True when every slip asked for was copied.
    bool show(Session& session, const StagingArea::CopyResult& result, int asked) const;
};
