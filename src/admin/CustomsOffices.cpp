/*
 * Checks and stores the rows of the customs-office table KODK on top of KeyedTable. KeyedTable is
 * built with the table name, the key column NAM_KPBC and the column order that the rows passed to
 * replaceAll() must follow. check() is meant to run before saving. save() and saveAll() bind the
 * maker and the time into each row, and all() reads back every row with its maker's full name.
 */
#include "admin/CustomsOffices.h"

#include "admin/KeyedTable.h"
#include "admin/ReferenceDataLog.h"
#include "db/Database.h"
#include "db/Statement.h"

#include <QVariant>

namespace {
FieldRefusal missing(const QString& column, const QString& caption)
{
    return {column, QStringLiteral("Harap Melengkapi Kolom %1 Terlebih Dahulu").arg(caption)};
}

FieldRefusal tooLong(const QString& column, const QString& caption, int length)
{
    return {column, QStringLiteral("Kolom %1 lebih dari %2 karakter").arg(caption).arg(length)};
}
} // namespace

CustomsOffices::CustomsOffices(Database& db)
    : KeyedTable(db, QStringLiteral("KODK"), QStringLiteral("NAM_KPBC"),
                 {QStringLiteral("Created_date"), QStringLiteral("created_by"), QStringLiteral("KOD_KPBC"),
                  QStringLiteral("NAM_KPBC"), QStringLiteral("NOM_KPBC"), QStringLiteral("KET_KPBC")})
{
}

// Every field is checked for emptiness before any is checked for length, so an empty office name
// is reported even when the code before it is too long.
FieldRefusal CustomsOffices::check(const CustomsOffice& office)
{
    // Field holds a reference to the office's text, so building the array copies no strings; the
    // array must not outlive office.
    struct Field
    {
        const QString& value;
        const char* column;
        const char* caption;
        int length;
    };
    const Field fields[] = {{office.code, "KOD_KPBC", "Kode Kantor", CodeLength},
                            {office.localName, "NAM_KPBC", "Nama Lokal", LocalNameLength},
                            {office.ediNumber, "NOM_KPBC", "EDI Number", EdiNumberLength},
                            {office.name, "KET_KPBC", "KPBC", NameLength}};
    for (const Field& f : fields) {
        if (f.value.isEmpty())
            return missing(QLatin1String(f.column), QLatin1String(f.caption));
    }
    for (const Field& f : fields) {
        if (f.value.size() > f.length)
            return tooLong(QLatin1String(f.column), QLatin1String(f.caption), f.length);
    }
    return {};
}

QList<CustomsOffice> CustomsOffices::all()
{
    // The left join keeps offices whose maker has no row in USER_LIST, so deleting a user does not
    // hide the offices that user made.
    Statement st(db(), QStringLiteral("select k.KOD_KPBC, k.NAM_KPBC, k.NOM_KPBC, k.KET_KPBC, k.Created_date, "
                                      "u.Full_name from KODK k left join USER_LIST u on u.User_id = k.created_by "
                                      "order by k.KOD_KPBC"));
    QList<CustomsOffice> offices;
    while (st.next())
        offices.append({st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), st.text(5)});
    if (!st.error().isEmpty())
        qCWarning(lcReferenceData).noquote() << "office list failed:" << st.error();
    return offices;
}

bool CustomsOffices::save(const CustomsOffice& office, const QString& userId, const QDateTime& when)
{
    return saveAll({office}, userId, when);
}

bool CustomsOffices::saveAll(const QList<CustomsOffice>& offices, const QString& userId, const QDateTime& when)
{
    // An empty user id is stored as null. Any other id is stored as a number, and toLongLong turns
    // an id that is not digits into 0.
    const QVariant user = userId.isEmpty() ? QVariant() : QVariant(userId.toLongLong());
    QList<QVariantList> rows;
    rows.reserve(offices.size());
    // Each row's values must follow the column list given to KeyedTable: Created_date, created_by,
    // KOD_KPBC, NAM_KPBC, NOM_KPBC, KET_KPBC.
    for (const CustomsOffice& o : offices)
        rows.append({when, user, o.code, o.localName, o.ediNumber, o.name});
    return replaceAll(rows);
}
