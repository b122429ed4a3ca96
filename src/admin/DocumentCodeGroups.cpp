/*
 * Reads and changes the document codes of kode_pembayaran and their groups in KODE_GROUP through
 * the Database it is given. The two tables are joined on the group number, which kode_pembayaran
 * keeps as text, so every query that compares it goes through the cast in kCodeGroup. The writing
 * methods clear m_error and run their statements in one Transaction, chained through a single ok
 * flag so that the first failure skips the rest. On failure they keep the database's failure text
 * in m_error and log it.
 */
#include "admin/DocumentCodeGroups.h"

#include "admin/Importers.h"
#include "admin/ReferenceDataLog.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QVariant>

namespace {
// kode_pembayaran keeps the group number as text; it is compared as the number it holds.
const QString kCodeGroup = QStringLiteral("cast(kode_pembayaran.KDGROUP as integer)");

// An active row's PDE is "E". An inactive one is written as an empty string, although codes() also
// counts null as inactive.
QString activeValue(bool active)
{
    return active ? QStringLiteral("E") : QStringLiteral("");
}
} // namespace

// Only the exact texts match: "aktif" or "Aktif " fall through to All.
DocumentCodeGroups::Filter DocumentCodeGroups::filterOf(const QString& text)
{
    if (text == QLatin1String("Aktif"))
        return Filter::Active;
    if (text == QLatin1String("Non Aktif"))
        return Filter::Inactive;
    return Filter::All;
}

// With nothing ticked, the result is an empty text.
QString DocumentCodeGroups::jenis(bool impor, bool ekspor, bool cukai, bool tertentu)
{
    QString letters;
    if (impor)
        letters += QLatin1Char('I');
    if (ekspor)
        letters += QLatin1Char('E');
    if (cukai)
        letters += QLatin1Char('C');
    if (tertentu)
        letters += QLatin1Char('T');
    return letters;
}

QList<DocumentCode> DocumentCodeGroups::codes(Filter filter)
{
    // With Filter::All the where text stays empty and the query goes straight from the join to
    // "order by".
    QString where;
    if (filter == Filter::Active)
        where = QStringLiteral("where kode_pembayaran.PDE = 'E' ");
    else if (filter == Filter::Inactive)
        where = QStringLiteral("where kode_pembayaran.PDE = '' or kode_pembayaran.PDE is null ");
    // The inner join leaves out codes whose group number has no row in KODE_GROUP. The trailing
    // space of each where text keeps it apart from "order by".
    Statement st(m_db, QStringLiteral("select kode_pembayaran.KDDOK, kode_pembayaran.NAMADOK, KODE_GROUP.KDGROUP, "
                                      "KODE_GROUP.NMGROUP, kode_pembayaran.IMPOR, kode_pembayaran.EKSPOR, "
                                      "kode_pembayaran.CUKAI, kode_pembayaran.TERTENTU, kode_pembayaran.PDE "
                                      "from KODE_GROUP inner join kode_pembayaran on KODE_GROUP.KDGROUP = ") +
                           kCodeGroup + QLatin1Char(' ') + where + QStringLiteral("order by kode_pembayaran.KDDOK"));
    QList<DocumentCode> list;
    while (st.next()) {
        // A code counts as active only when PDE is exactly "E"; any other value, null included,
        // gives false.
        list.append({st.value(0).toInt(), st.text(1), st.value(2).toInt(), st.text(3), st.text(4), st.text(5),
                     st.text(6), st.text(7), st.text(8) == QLatin1String("E")});
    }
    if (!st.error().isEmpty())
        qCWarning(lcReferenceData).noquote() << "document codes not read:" << st.error();
    return list;
}

QList<DocumentGroup> DocumentCodeGroups::activeGroups()
{
    Statement st(m_db, QStringLiteral("select KDGROUP, NMGROUP from KODE_GROUP where PDE = 'E' order by KDGROUP"));
    QList<DocumentGroup> list;
    while (st.next())
        list.append({st.value(0).toInt(), st.text(1)});
    if (!st.error().isEmpty())
        qCWarning(lcReferenceData).noquote() << "document groups not read:" << st.error();
    return list;
}

bool DocumentCodeGroups::setActive(const QList<DocumentCode>& codes, bool active)
{
    m_error.clear();
    const QString value = activeValue(active);
    Transaction tx(m_db, Transaction::Lock::Now);
    bool ok = tx.ok();
    QList<int> groups;
    // Once a statement fails, ok stays false and the short-circuit skips the later updates, but
    // each code's group is still gathered, only once even when several codes share it.
    for (const DocumentCode& c : codes) {
        ok = ok && m_db.exec(QStringLiteral("update kode_pembayaran set PDE = ? where KDDOK = ? and ") + kCodeGroup +
                                 QStringLiteral(" = ?"),
                             {value, c.code, c.group});
        if (!groups.contains(c.group))
            groups.append(c.group);
    }
    // Each group is counted after all its listed codes were updated, so the counts see this call's
    // own changes.
    for (const int group : groups) {
        if (!ok)
            break;
        const int all = m_db.lookup(QStringLiteral("select count(*) from kode_pembayaran where ") + kCodeGroup +
                                        QStringLiteral(" = ?"),
                                    {group})
                            .toInt();
        const int activeCodes = m_db.lookup(QStringLiteral("select count(*) from kode_pembayaran where ") + kCodeGroup +
                                                QStringLiteral(" = ? and PDE = 'E'"),
                                            {group})
                                    .toInt();
        // Switching on always switches the group on. Switching off changes the group only when no
        // code in it is active any more, or when all of them still are. Example: a group of three
        // codes with one still active keeps its PDE; with none left active it is set to "".
        if (active || all == activeCodes || activeCodes == 0)
            ok = m_db.exec(QStringLiteral("update KODE_GROUP set PDE = ? where KDGROUP = ?"), {value, group});
    }
    // Commits only when every step succeeded; otherwise tx goes out of scope without a commit.
    ok = ok && tx.commit();
    if (!ok) {
        m_error = m_db.lastFailureText();
        qCWarning(lcReferenceData).noquote() << "document codes not switched:" << m_error;
    }
    return ok;
}

FieldRefusal DocumentCodeGroups::addCode(const NewDocumentCode& code)
{
    m_error.clear();
    // The code is trimmed and must be plain digits. toInt alone would also take a sign, as in
    // "+5", which isNumeric refuses.
    const QString codeText = code.code.trimmed();
    if (codeText.isEmpty())
        return {QStringLiteral("KDDOK"), QStringLiteral("Kode Dokumen Tidak Ada")};
    bool numeric = false;
    const int number = codeText.toInt(&numeric);
    if (!numeric || !Importers::isNumeric(codeText))
        return {QStringLiteral("KDDOK"), QStringLiteral("Kode Dokumen harus berupa angka")};
    // The code is checked for an existing row before the transaction opens.
    if (!m_db.lookup(QStringLiteral("select KDDOK from kode_pembayaran where KDDOK = ?"), {number}).isEmpty())
        return {QStringLiteral("KDDOK"), QStringLiteral("Kode Dokumen sudah ada")};

    const QString groupText = code.group.trimmed();
    if (groupText.isEmpty())
        return {QStringLiteral("KDGROUP"), QStringLiteral("Group tidak ada")};
    bool groupNumeric = false;
    const int group = groupText.toInt(&groupNumeric);
    if (!groupNumeric || !Importers::isNumeric(groupText))
        return {QStringLiteral("KDGROUP"), QStringLiteral("Kode Group harus berupa angka")};

    Transaction tx(m_db, Transaction::Lock::Now);
    bool ok = tx.ok();
    // The taken-number check for a new group runs inside the transaction; returning from it leaves
    // tx uncommitted, and so far nothing has been written.
    if (code.newGroup) {
        // A second row under one number would list each of its codes twice.
        if (!m_db.lookup(QStringLiteral("select KDGROUP from KODE_GROUP where KDGROUP = ?"), {group}).isEmpty())
            return {QStringLiteral("KDGROUP"), QStringLiteral("Kode Group sudah ada")};
        // The new group's ID is the largest ID plus one, or 1 in an empty table, computed within
        // the insert itself.
        ok = ok &&
             m_db.exec(QStringLiteral("insert into KODE_GROUP (ID, KDGROUP, NMGROUP, PDE, IMPOR, EKSPOR, CUKAI, "
                                      "TERTENTU) values ((select coalesce(max(ID), 0) + 1 from KODE_GROUP), "
                                      "?, ?, 'E', ?, ?, ?, ?)"),
                       {group, code.groupName, int(code.impor), int(code.ekspor), int(code.cukai), int(code.tertentu)});
    }
    // The group number is bound as text, as kode_pembayaran keeps it. The receipt kinds go in as 1
    // or 0, and JENIS holds their initials.
    ok = ok && m_db.exec(QStringLiteral("insert into kode_pembayaran (KDGROUP, PDE, KDDOK, NAMADOK, IMPOR, EKSPOR, "
                                        "CUKAI, TERTENTU, JENIS) values (?, 'E', ?, ?, ?, ?, ?, ?, ?)"),
                         {QString::number(group), number, code.name, int(code.impor), int(code.ekspor), int(code.cukai),
                          int(code.tertentu), jenis(code.impor, code.ekspor, code.cukai, code.tertentu)});
    ok = ok && tx.commit();
    if (!ok) {
        m_error = m_db.lastFailureText();
        qCWarning(lcReferenceData).noquote() << "document code" << number << "not added:" << m_error;
        // The column is empty because the failure belongs to the database, not to a field, so the
        // focus stays where it is.
        return {QString(), QStringLiteral("Kode Dokumen gagal disimpan: ") + m_error};
    }
    return {};
}

bool DocumentCodeGroups::deleteCodes(const QList<int>& codes)
{
    m_error.clear();
    Transaction tx(m_db, Transaction::Lock::Now);
    bool ok = tx.ok();
    // Each code is deleted by its own statement. A failure skips the rest and nothing is
    // committed; KODE_GROUP is not touched, so a group may be left with no codes.
    for (const int c : codes)
        ok = ok && m_db.exec(QStringLiteral("delete from kode_pembayaran where KDDOK = ?"), {c});
    ok = ok && tx.commit();
    if (!ok) {
        m_error = m_db.lastFailureText();
        qCWarning(lcReferenceData).noquote() << "document codes not deleted:" << m_error;
    }
    return ok;
}
