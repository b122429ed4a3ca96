#pragma once
#include "core/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class SlipRoad;
struct Session;

// Building the messages of sent slips again ("Resend"): each slip is written and queued anew, so
// the next communication run sends it once more. A rebuilt slip is QUEUED again and leaves the
// sent list; a slip the translator refuses keeps its status.
//
// Only slips the sent list holds (see CommunicationLists) are rebuilt; any other is refused with
// its own result. Messages and the one question go through the session's prompter; nothing is
// thrown. The road is the caller's (SlipRoad), so a build's status log reaches the slips.
class Resend
{
public:
    struct SlipResult
    {
        QString car;
        QString slipNumber; // "Nomor SSPCP": bank code, location and reference; the CAR when unknown
        Outcome outcome;    // success, or the failure text on one line
    };

    // Once with 0 before the first slip (the work starts), then after each slip.
    using Progress = std::function<void(int done, int total)>;

    explicit Resend(SlipRoad& road);

    // The window's command for the ticked slips, top to bottom: the checks of the settings, the
    // building script and the translator, the refusal of an empty selection, the question "Kirim
    // ulang data terpilih ?", then each slip. nullopt when it stopped before the question; an
    // empty list when the question was answered No.
    std::optional<QList<SlipResult>> resendChecked(const QStringList& cars, const Progress& progress = {});

    // The checks of the settings, the building script and the translator, each shown when it fails.
    bool checkReady();

    // One slip, without checks or question.
    SlipResult resendSlip(const QString& car);

    // "SSPCP <number> Dapat dikomunikasikan kembali " or "SSPCP <number> <failure text>".
    static QString line(const SlipResult& result);
    // Every line followed by a line break, as the window shows them together.
    static QString resultText(const QList<SlipResult>& results);

private:
    Session& m_session;
    SlipRoad& m_road;
};
