#pragma once
#include "core/Outcome.h"
#include "core/SlipStatus.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct Session;
class EdifactRoad;

// The EDIFACT window's work without the window: which slips its two lists show, and building or
// cancelling the ticked ones with one result per slip.
//
// Messages and the one question go through the session's prompter. The road is the caller's
// (see SlipRoad), with the reader of the status log a successful build leaves.
class EdifactBatch
{
public:
    // One listed slip: its key and the cells of the columns() in order.
    struct Row
    {
        QString car;
        QStringList cells;
    };

    // What became of one ticked slip: "Berhasil", or why not, on one line.
    struct SlipOutcome
    {
        QString car;
        Outcome outcome;
    };

    using OutcomeHandler = std::function<void(const SlipOutcome&)>;

    enum Column {
        Document,
        ApplicationDate,
        ApplicationNumber,
        SlipDate,
        SlipNumber,
        Series,
        Payer,
        Status,
        Response,
        Total
    };

    explicit EdifactBatch(EdifactRoad& road);

    // "Dokumen" ... "Total"; the build list adds "Hasil" itself.
    static QStringList columns();

    // Slips in `status` (READY, QUEUED) whose payment code is known, newest receipt date first.
    QList<Row> slips(SlipStatus status);

    // The checks before building, the refusal of an empty selection and the question; then each
    // ticked slip in list order. False when it stopped before the first build (nothing changed).
    // When the database refuses a slip (locked by another process, disk full), that is said once
    // and the slips after it are left alone (no outcome).
    // `each`, when given, hears every outcome as soon as it is known, so a list can show it.
    bool build(const QStringList& checkedCars, QList<SlipOutcome>& outcomes, const OutcomeHandler& each = {});

    // The checks before cancelling and the refusal of an empty selection; then each ticked slip in
    // list order (no question: a cancel only puts the slip back to READY). False when it stopped.
    bool cancel(const QStringList& checkedCars, QList<SlipOutcome>& outcomes);

private:
    bool stoppedByDatabase(const Outcome& outcome, const QString& work);

    Session& m_session;
    EdifactRoad& m_road;
};
