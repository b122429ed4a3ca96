#pragma once
#include "db/Database.h"
#include "db/Statement.h"
#include "support/TestSession.h"

#include <QStringList>

// What tests ask of the database in each engine's own words, for tests that run on both.
namespace EngineSql {

// The first column of every row of `sql`, joined by `separator` (the engines aggregate text
// under different names).
inline QString joined(Database& db, const QString& sql, const QString& separator = QStringLiteral(","))
{
    Statement st(db, sql);
    QStringList values;
    while (st.next())
        values << st.text(0);
    return values.join(separator);
}

// A rule of the database that refuses, with the text 'ditolak', every `event` ("INSERT",
// "UPDATE OF JEN_RES") on `table` whose new row meets `when` (written with NEW.).
inline bool addRefusal(Database& db, const QString& name, const QString& event, const QString& table,
                       const QString& when)
{
    if (!db.isServer())
        return db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT RAISE(ABORT, "
                                      "'ditolak'); END")
                           .arg(name, event, table, when));
    return db.exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS "
                                  "$f$ BEGIN RAISE EXCEPTION 'ditolak'; END $f$")
                       .arg(name)) &&
           db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN (%4) EXECUTE FUNCTION %1()")
                       .arg(name, event, table, when));
}

// The engine's own check of its pages after a process was killed: the file's integrity check; a
// server recovers its pages itself, and only the rows tell there.
inline bool intact(Database& db)
{
    return db.isServer() || db.lookup(QStringLiteral("PRAGMA integrity_check")) == QStringLiteral("ok");
}

inline bool dropRefusal(Database& db, const QString& name, const QString& table)
{
    return db.exec(db.isServer() ? QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table)
                                 : QStringLiteral("DROP TRIGGER %1").arg(name));
}

// The database as version 1 left it: without the kept slip counts by status and code and the
// trigger that keeps them.
inline bool backToVersionOne(Database& db)
{
    return db.execScript(db.isServer() ? QStringLiteral("DROP TABLE sspcp_tally; DROP TRIGGER sspcp_tally_move ON "
                                                        "sspcp; DROP FUNCTION sspcp_tally_move()")
                                       : QStringLiteral("DROP TABLE SSPCP_TALLY; DROP TRIGGER sspcp_tally_move")) &&
           db.setSchemaVersion(1);
}

// Two READY slips and a COMPLETED one, all of payment code 7, in a database then taken back to
// version 1: slips stored before their counts were kept.
inline bool versionOneWithThreeSlips(TestSession& t)
{
    for (const char* const status : {"READY", "READY", "COMPLETED"})
        if (t.addSlip({{QStringLiteral("TRA"), QLatin1String(status)}, {QStringLiteral("KOD_P"), 7}}).isEmpty())
            return false;
    return backToVersionOne(t.db());
}
} // namespace EngineSql
