#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>

struct Session;
class SqlDialect;
class SlipSearchModel;

// The search of the slip search list: the criteria of its frame turned into one query, run into
// the list's model. Values typed by the user are always bound, and a number is looked for as it
// is typed: "%" and "_" in it are plain characters, not wildcards.
class SlipSearch
{
public:
    enum class Option { AllData, ByDate, ByNumber };

    struct Criteria
    {
        Option option = Option::AllData;
        QDate from; // first and last day of the period (ByDate)
        QDate to;
        QString numberKind; // the text of the number-kind box: one of numberKinds(), exactly (ByNumber)
        QString number;     // what to look for (ByNumber)
        QString status;     // the status box: "" or "ALL" for every status
    };

    // The WHERE clause a search adds, with its bound values. `built` is false when no search runs.
    struct Condition
    {
        bool built = false;
        QString sql;
        QVariantList params;
        // Every slip, or every slip of one status (`status`, the stored value; empty for all): no
        // condition but the status, so the kept counts tell how many.
        bool everySlip = false;
        QString status;
    };

    // "Berdasarkan CAR", "Berdasarkan NPWP", "Berdasarkan SSPCP".
    static const QStringList& numberKinds();
    // "ALL", "EDIT", "READY", "TERBENTUK EDIFACT", "TERKIRIM KE PUSAT", "QUEUED", "DELIVERED",
    // "COMPLETED", "ERRORS".
    static const QStringList& statuses();
    static QString missingNumberMessage();

    // No condition (and no search) for the number option with a kind that is none of the three.
    // Call only with a number when the option is ByNumber; run() checks that. Numbers match
    // whatever the case of their letters, on either engine.
    static Condition condition(const SqlDialect& dialect, const Criteria& criteria);

    explicit SlipSearch(Session& session) : m_session(session) {}

    // Empties the model and fills it with the slips that match, newest receipt date first, every
    // row ticked; the rows are read from the database as the list shows them (SlipSearchList).
    // The number option with an empty number shows missingNumberMessage() and leaves the list
    // empty; a failure of the database is shown (title "Pabeka") and leaves it empty too. Returns
    // the number of rows.
    int run(const Criteria& criteria, SlipSearchModel& model);

private:
    Session& m_session;
};
