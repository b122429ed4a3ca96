#pragma once
#include "core/Outcome.h"
#include "core/SlipOutcome.h"
#include "core/SlipStatus.h"
#include "edifact/SlipListing.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct Session;
class EdifactRoad;

// The EDIFACT window's work without the window: building or cancelling the ticked slips with one
// result per slip (the lists themselves are PagedSlipList).
//
// Messages and the one question go through the session's prompter. The road is the caller's
// (see SlipRoad), with the reader of the status log a successful build leaves.
class EdifactBatch
{
public:
    // One listed slip: its key and the cells of the columns() in order.
    using Row = SlipListing::Row;
    using Column = SlipListing::Column;
    using enum SlipListing::Column;

    // What became of one ticked slip: "Berhasil", or why not, on one line.
    using SlipOutcome = ::SlipOutcome;

    using OutcomeHandler = std::function<void(const SlipOutcome&)>;
    // Hears, before each slip, how many are done of how many; false stops the run there, after
    // the slip before has been finished.
    using Progress = std::function<bool(int done, int total)>;

    explicit EdifactBatch(EdifactRoad& road);

    // "Dokumen" ... "Total"; the build list adds "Hasil" itself.
    static QStringList columns() { return SlipListing::columns(); }

    // The checks before building, the refusal of an empty selection and the question; then each
    // ticked slip in list order. False when it stopped before the first build (nothing changed).
    // When the database refuses a slip (locked by another process, disk full), that is said once
    // and the slips after it are left alone (no outcome).
    // `each`, when given, hears every outcome as soon as it is known, so a list can show it.
    bool build(const QStringList& checkedCars, QList<SlipOutcome>& outcomes, const OutcomeHandler& each = {},
               const Progress& progress = {});

    // The checks before cancelling and the refusal of an empty selection; then each ticked slip in
    // list order (no question: a cancel only puts the slip back to READY). False when it stopped.
    bool cancel(const QStringList& checkedCars, QList<SlipOutcome>& outcomes, const Progress& progress = {});

private:
    bool stoppedByDatabase(const Outcome& outcome, const QString& work);

    Session& m_session;
    EdifactRoad& m_road;
};
