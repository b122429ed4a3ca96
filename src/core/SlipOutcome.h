#pragma once
#include "core/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

// What became of one slip in work done for many (a batch build, a restore, an import): its key
// and its outcome, whose message is one line ("Berhasil", "direstore (2 respon)", or why not) for
// a result column or the command line.
struct SlipOutcome
{
    QString car;
    Outcome outcome;

    static bool allOk(const QList<SlipOutcome>& outcomes)
    {
        for (const SlipOutcome& o : outcomes)
            if (!o.outcome.ok)
                return false;
        return true;
    }

    // "CAR: why" for each slip that did not go through, at most `limit` of them and then how many
    // more there are: the lines of a message box.
    static QStringList failures(const QList<SlipOutcome>& outcomes, int limit = 15)
    {
        QStringList lines;
        int more = 0;
        for (const SlipOutcome& o : outcomes) {
            if (o.outcome.ok)
                continue;
            if (lines.size() < limit)
                lines << o.car + QStringLiteral(": ") + o.outcome.message;
            else
                ++more;
        }
        if (more > 0)
            lines << QStringLiteral("... dan %1 SSPCP lainnya").arg(more);
        return lines;
    }
};
