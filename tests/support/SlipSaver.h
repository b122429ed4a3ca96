#pragma once
// One workstation's teller saving new slips one after another through the entry form's own save,
// each slip keeping the reference the form proposes (so the save takes the counter's number):
// the work of one process among several saving into one database at once, and of the benchmarks
// that time a save. Header only: whoever includes it links pabeka_slips.
#include "core/Clock.h"
#include "core/DatabaseLocation.h"
#include "core/Session.h"
#include "db/Database.h"
#include "slips/SlipControls.h"
#include "slips/SlipEntry.h"
#include "support/ScriptedPrompter.h"

#include <QTextStream>
#include <cstdio>

class SlipSaver
{
public:
    SlipSaver(Database& db, const QString& dataDir, const QString& userId)
        : m_session(db, m_prompter, m_clock), m_entry(m_session)
    {
        m_session.dataDir = dataDir;
        m_session.userId = userId;
        m_entry.OpenForm(QString());
    }

    // A new slip on the form with an office and one levy, as a teller fills it in.
    void fill()
    {
        m_entry.newRecord();
        m_entry.values().setText(SlipControls::Office, QStringLiteral("040300"));
        m_entry.values().setText(SlipControls::levy(1), QStringLiteral("1.000.000"));
    }
    // Saves the filled slip: its CAR, or "" when it was not saved (why() says why).
    QString save() { return m_entry.saveFields().saved ? m_entry.getCAR() : QString(); }
    QString why() const { return m_prompter.texts().join(u'|'); }

    // Saves `count` slips into the database of `dataDir` as user `userId`; writes "SAVED <CAR>"
    // on `out` after each save. 0 when every save went through; 1, with the reason on stderr, at
    // the first that did not.
    static int run(const QString& dataDir, const QString& userId, int count, QTextStream& out)
    {
        Database db;
        QString error;
        if (!DatabaseLocation::open(db, dataDir, &error)) {
            std::fprintf(stderr, "open: %s\n", qPrintable(error));
            return 1;
        }
        SlipSaver saver(db, dataDir, userId);
        for (int i = 0; i < count; ++i) {
            saver.fill();
            const QString car = saver.save();
            if (car.isEmpty()) {
                std::fprintf(stderr, "save %d not saved: %s\n", i + 1, qPrintable(saver.why()));
                return 1;
            }
            out << "SAVED " << car << '\n';
        }
        out.flush();
        return 0;
    }

private:
    SystemClock m_clock;
    ScriptedPrompter m_prompter;
    Session m_session;
    SlipEntry m_entry;
};
