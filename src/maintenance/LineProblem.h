#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// A line of an imported file that could not be taken as it stands. `refused` problems keep the
// whole slip the line belongs to out of the staging table (a slip is read whole or not at all);
// the others only say that the line was passed over.
struct LineProblem
{
    int line = 0;
    QString reason;
    bool refused = true;

    QString text() const { return QStringLiteral("Baris %1: %2").arg(line).arg(reason); }

    // The lines of a message box: at most `limit` problems, then how many more there are.
    static QStringList summary(const QList<LineProblem>& problems, int limit = 15)
    {
        QStringList lines;
        for (const LineProblem& p : problems) {
            if (lines.size() == limit) {
                lines << QStringLiteral("... dan %1 baris lainnya").arg(problems.size() - limit);
                break;
            }
            lines << p.text();
        }
        return lines;
    }

    static bool anyRefused(const QList<LineProblem>& problems)
    {
        for (const LineProblem& p : problems)
            if (p.refused)
                return true;
        return false;
    }
};
