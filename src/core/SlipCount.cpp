#include "core/SlipCount.h"

#include "core/Log.h"
#include "db/Database.h"

qint64 SlipCount::read(Database& db)
{
    const QVariant kept = db.scalar(QStringLiteral("SELECT n FROM SSPCP_COUNT LIMIT 1"));
    if (kept.isValid() && !kept.isNull())
        return kept.toLongLong();
    qCWarning(lcCore) << "slip count row missing; counting the table";
    return db.scalar(QStringLiteral("SELECT count(*) FROM SSPCP")).toLongLong();
}

bool SlipCount::adjust(Database& db, qint64 delta)
{
    if (delta == 0)
        return true;
    return db.exec(QStringLiteral("UPDATE SSPCP_COUNT SET n = n + ?"), {delta}) && db.changes() == 1;
}

bool SlipCount::recount(Database& db)
{
    return db.exec(QStringLiteral("UPDATE SSPCP_COUNT SET n = (SELECT count(*) FROM SSPCP)")) && db.changes() == 1;
}
