#pragma once
// One workstation's teller saving new slips one after another through the entry form's own save,
// each slip keeping the reference the form proposes (so the save takes the counter's number):
// the work of one process among several saving into one database at once. Header only: whoever
// includes it links pabeka_slips.
#include "core/Clock.h"
#include "core/DatabaseLocation.h"
#include "core/Session.h"
#include "db/Database.h"
#include "slips/SlipControls.h"
#include "slips/SlipEntry.h"
#include "support/ScriptedPrompter.h"

#include <QTextStream>
#include <cstdio>

namespace SlipSaver {

// Saves `count` slips into the database of `dataDir` as user `userId`; writes "SAVED <CAR>" on
// `out` after each save. 0 when every save went through; 1, with the reason on stderr, at the
// first that did not.
inline int run(const QString& dataDir, const QString& userId, int count, QTextStream& out)
{
    Database db;
    QString error;
    if (!DatabaseLocation::open(db, dataDir, &error)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(error));
        return 1;
    }
    SystemClock clock;
    ScriptedPrompter prompter;
    Session session(db, prompter, clock);
    session.dataDir = dataDir;
    session.userId = userId;
    SlipEntry entry(session);
    entry.OpenForm(QString());
    for (int i = 0; i < count; ++i) {
        entry.newRecord();
        entry.values().setText(SlipControls::Office, QStringLiteral("040300"));
        entry.values().setText(SlipControls::levy(1), QStringLiteral("1.000.000"));
        if (!entry.saveFields().saved) {
            std::fprintf(stderr, "save %d not saved: %s\n", i + 1, qPrintable(prompter.texts().join(u'|')));
            return 1;
        }
        out << "SAVED " << entry.getCAR() << '\n';
    }
    out.flush();
    return 0;
}

} // namespace SlipSaver
