#include "setup/Migration.h"

#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/Prompter.h"
#include "core/ReferenceCounter.h"
#include "core/Session.h"
#include "core/SlipCount.h"
#include "core/SlipKey.h"
#include "db/Database.h"
#include "db/SqlDialect.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QString kPrevious = QStringLiteral("prev");

QStringList attachedColumns(Database& db, const QString& table)
{
    QStringList names;
    Statement st(db, QStringLiteral("PRAGMA %1.table_info(%2)").arg(kPrevious, SqlDialect::quotedName(table)));
    while (st.next())
        names << st.value(1).toString();
    return names;
}

bool attachedHasTable(Database& db, const QString& table)
{
    return db.scalar(
                 QStringLiteral("SELECT count(*) FROM prev.sqlite_master WHERE type='table' AND lower(name)=lower(?)"),
                 {table})
               .toInt() > 0;
}
} // namespace

bool Migration::isPending() const
{
    return m_session.db.lookup(QStringLiteral("select KET as value_1 from tbltab where kdrec='002' and kdtab='00'")) ==
           QLatin1String("N");
}

bool Migration::isPreviousInstallation(const QString& folder)
{
    return !folder.isEmpty() && FileHelpers::fileExists(DataFolder::databasePath(folder));
}

QStringList Migration::copiedTables()
{
    return {QStringLiteral("IDI"),   QStringLiteral("RESPON"),    QStringLiteral("SETTING"),
            QStringLiteral("SSPCP"), QStringLiteral("USER_LIST"), QStringLiteral("KODK")};
}

QStringList Migration::copiedFiles()
{
    return {QStringLiteral("about.txt"),   QStringLiteral("PKCXTC.ESP"), QStringLiteral("PKCCOM.ESP"),
            QStringLiteral("PKGWUNQ.ESP"), QStringLiteral("PKGWQ.ESP"),  QStringLiteral("NEWGEN.DIA")};
}

bool Migration::run(const QString& previousFolder)
{
    Session& s = m_session;
    Database& db = s.db;
    const QString previousDb = DataFolder::databasePath(previousFolder);
    if (QFileInfo(previousDb).canonicalFilePath() == QFileInfo(db.path()).canonicalFilePath()) {
        s.prompter.error(s.messageTitle,
                         QStringLiteral("Folder Pabeka lama sama dengan folder data saat ini: ") + previousFolder);
        return false;
    }
    // The older file opens with its own folder's key: its key file's, else the one its
    // pabeka.ini (or the older shared key) names. It is only read, its key stays where it is.
    QString why;
    bool attached = false;
    for (const QString& key : DatabaseKey::candidates(previousFolder)) {
        attached = db.exec(QStringLiteral("ATTACH DATABASE ? AS prev KEY ?"), {previousDb, key}) &&
                   db.scalar(QStringLiteral("SELECT count(*) FROM prev.sqlite_master")).isValid();
        if (attached)
            break;
        why = db.lastError();
        db.exec(QStringLiteral("DETACH DATABASE prev"));
    }
    if (!attached) {
        s.prompter.error(s.messageTitle,
                         QStringLiteral("Database Pabeka lama tidak dapat dibuka: %1\n%2").arg(previousDb, why));
        return false;
    }

    bool ok = true;
    for (const QString& table : copiedTables()) {
        if (!attachedHasTable(db, table)) {
            s.prompter.error(s.messageTitle, QStringLiteral("Tabel %1 tidak ada dalam database Pabeka lama.\n"
                                                            "Data lama tidak dipindahkan.")
                                                 .arg(table));
            ok = false;
            break;
        }
    }
    if (ok) {
        Transaction tx(db);
        for (const QString& table : copiedTables()) {
            if (!copyTable(table)) {
                s.prompter.error(s.messageTitle,
                                 QStringLiteral("Tabel %1 gagal dipindahkan: %2\n"
                                                "Data lama tidak dipindahkan.")
                                     .arg(table, m_unreadableDates.isEmpty() ? db.lastError() : m_unreadableDates));
                ok = false;
                break;
            }
        }
        // Carried slips of this branch hold references the counter must not offer again.
        if (ok) {
            ReferenceCounter counter(db);
            ok = counter.noteStoredSlips() && counter.advance();
        }
        ok = ok && db.exec(QStringLiteral("update tbltab set KET='Y' where kdrec='002' and kdtab='00'")) && tx.commit();
    }
    db.exec(QStringLiteral("DETACH DATABASE prev"));
    if (!ok)
        return false;

    copyFiles(previousFolder);
    cleanUpSeries(s);
    return true;
}

bool Migration::copyTable(const QString& table)
{
    Database& db = m_session.db;
    const QStringList source = attachedColumns(db, table);
    const bool slips = table == QLatin1String("SSPCP");
    if (slips && !checkReceiptDates())
        return false;
    QStringList common;
    QStringList selected;
    for (const QString& column : db.columns(table)) {
        // The user counter is assigned anew: ids of the older file would collide with the
        // Administrator created at installation.
        if (table == QLatin1String("USER_LIST") && column.compare(QLatin1String("User_id"), Qt::CaseInsensitive) == 0)
            continue;
        for (const QString& s : source) {
            if (s.compare(column, Qt::CaseInsensitive) == 0) {
                common << SqlDialect::quotedName(column);
                selected << (slips ? SlipKey::copiedColumnSql(db.dialect(), column, QStringLiteral("prev.SSPCP."))
                                   : SqlDialect::quotedName(column));
                break;
            }
        }
    }
    if (common.isEmpty())
        return true;
    const QString columns = common.join(QLatin1Char(','));
    // Older settings replace the shipped ones of the same key; a slip that would break the
    // uniqueness rule is passed over, as it could not have been entered twice before either.
    const QString verb = table == QLatin1String("SETTING") ? QStringLiteral("INSERT OR REPLACE")
                         : table == QLatin1String("SSPCP") ? QStringLiteral("INSERT OR IGNORE")
                                                           : QStringLiteral("INSERT");
    const bool users = table == QLatin1String("USER_LIST");
    const qint64 lastUser =
        users ? db.scalar(QStringLiteral("SELECT coalesce(max(User_id), 0) FROM USER_LIST")).toLongLong() : 0;
    // Slips come in with their key computed and their receipt date in its stored form.
    if (!db.exec(QStringLiteral("%1 INTO main.%2 (%3) SELECT %4 FROM prev.%2")
                     .arg(verb, SqlDialect::quotedName(table), columns, selected.join(QLatin1Char(',')))))
        return false;
    if (slips)
        return SlipCount::recount(db);
    // An older user whose name an active user of this installation already has (the Administrator
    // made at installation, most often) comes in inactive: two active users of one name could
    // both log in, and neither could be edited.
    if (users)
        return db.exec(
            QStringLiteral("UPDATE USER_LIST SET is_active = 0 WHERE User_id > ? AND lower(trim(UserName)) IN "
                           "(SELECT lower(trim(UserName)) FROM USER_LIST WHERE User_id <= ? AND is_active = -1)"),
            {lastUser, lastUser});
    if (table == QLatin1String("SETTING") &&
        db.lookup(QStringLiteral("select count(*) as value_1 from setting where setting_id='No_sspcp'")) ==
            QLatin1String("0")) {
        return db.exec(QStringLiteral("INSERT INTO SETTING (setting_id, setting_value) VALUES ('No_sspcp', '1')"));
    }
    return true;
}

bool Migration::checkReceiptDates()
{
    // "INSERT OR IGNORE" would pass over a slip whose date the table refuses as silently as a
    // duplicate; such a slip stops the migration instead.
    Database& db = m_session.db;
    const QString date = SlipKey::receiptDateSql(db.dialect(), QStringLiteral("TAN_RB"));
    Statement st(db, QStringLiteral("SELECT count(*), min(TAN_RB) FROM prev.SSPCP WHERE NOT ") +
                         SlipKey::acceptedDateSql(date));
    if (!st.next())
        return false;
    if (st.value(0).toLongLong() == 0)
        return true;
    m_unreadableDates = QStringLiteral("%1 SSPCP lama memiliki Tanggal SSPCP yang tidak terbaca, misalnya \"%2\"")
                            .arg(st.value(0).toLongLong())
                            .arg(st.text(1));
    return false;
}

void Migration::copyFiles(const QString& previousFolder)
{
    for (const QString& wanted : copiedFiles()) {
        const QString source = FileHelpers::findIgnoringCase(previousFolder, wanted);
        if (source.isEmpty())
            continue;
        const QString target = m_session.dataPath(wanted);
        QFile::remove(target);
        if (!QFile::copy(source, target))
            qCWarning(lcCore).noquote() << "cannot copy" << source << "to" << target;
    }
}

void Migration::cleanUpSeries(Session& session)
{
    session.db.exec(QStringLiteral(
        "DELETE FROM SSPCP WHERE rowid IN ("
        " SELECT s.rowid FROM SSPCP s JOIN ("
        "  SELECT KOD_BANK || LOK_BANK || REF_BANK AS k, max(SERI_SSPCP) AS top FROM SSPCP"
        "   GROUP BY KOD_BANK || LOK_BANK || REF_BANK HAVING count(*) > 1 AND max(SERI_SSPCP) IS NOT NULL"
        " ) g ON s.KOD_BANK || s.LOK_BANK || s.REF_BANK = g.k"
        " WHERE s.SERI_SSPCP IS NULL OR s.SERI_SSPCP <> g.top)"));
    SlipCount::recount(session.db);
}
