#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// What became of one slip in work done for many: its key, whether it went through, and one line
// saying so ("direstore", or why not) for a result list or the command line.
struct SlipOutcome
{
    QString car;
    bool ok = false;
    QString text;

    static bool allOk(const QList<SlipOutcome>& outcomes)
    {
        for (const SlipOutcome& o : outcomes)
            if (!o.ok)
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
            if (o.ok)
                continue;
            if (lines.size() < limit)
                lines << o.car + QStringLiteral(": ") + o.text;
            else
                ++more;
        }
        if (more > 0)
            lines << QStringLiteral("... dan %1 SSPCP lainnya").arg(more);
        return lines;
    }
};
