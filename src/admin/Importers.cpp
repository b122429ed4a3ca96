/*
 * Checks and stores the importers of table IDI on top of KeyedTable, keyed by name (NAM_IM), and
 * reads the identity kinds of table kode_id. check() refuses a row before it is saved. save() and
 * saveAll() turn each importer into a row in the column order given to KeyedTable, keeping only
 * the digits of the NPWP. all() reads every row back with its kind's name and its maker's full
 * name. DocumentCodeGroups also uses isNumeric() for its digit checks.
 */
#include "admin/Importers.h"

#include "admin/KeyedTable.h"
#include "admin/ReferenceDataLog.h"
#include "core/CodeText.h"
#include "db/Database.h"
#include "db/Statement.h"

#include <QVariant>

Importers::Importers(Database& db)
    : KeyedTable(db, QStringLiteral("IDI"), QStringLiteral("NAM_IM"),
                 {QStringLiteral("Created_date"), QStringLiteral("created_by"), QStringLiteral("NAM_IM"),
                  QStringLiteral("KOD_IM"), QStringLiteral("REG_IM"), QStringLiteral("ID_IM"), QStringLiteral("KOD_ID"),
                  QStringLiteral("NPWP_IM"), QStringLiteral("ALA1_IM"), QStringLiteral("ALA2_IM"),
                  QStringLiteral("KOD_POS")})
{
}

QList<IdentityKind> Importers::kinds()
{
    // The table's own order: the window starts on its third kind.
    Statement st(db(), QStringLiteral("select kode_id, value_id from kode_id order by rowid"));
    QList<IdentityKind> list;
    while (st.next())
        list.append({st.value(0).toInt(), st.text(1)});
    if (!st.error().isEmpty())
        qCWarning(lcReferenceData).noquote() << "identity kinds not read:" << st.error();
    return list;
}

int Importers::kindNumber(const QString& name)
{
    // The result is converted with toInt, so a value that is not a number gives 0.
    return db().lookup(QStringLiteral("select kode_id as value_1 from kode_id where value_id = ?"), {name}).toInt();
}

// Only ASCII digits pass: an empty text, a sign, a blank or any other digit character is refused.
bool Importers::isNumeric(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

FieldRefusal Importers::check(const Importer& importer)
{
    // The NPWP is reduced to its digits first, so the checks below and the stored value work on
    // the same text.
    const QString npwp = CodeText::npwpDigits(importer.npwp);
    FieldRefusal refusal;
    if (importer.name.isEmpty())
        refusal = {QStringLiteral("NAM_IM"), QStringLiteral("Harap Melengkapi Kolom Nama Importir Terlebih Dahulu")};
    else if (npwp.isEmpty())
        refusal = {QStringLiteral("NPWP_IM"), QStringLiteral("Harap Melengkapi Kolom NPWP Terlebih Dahulu")};
    // Kinds 10, 12 and 15 are the NPWPs of that many digits; the length message wins over the
    // empty-field one, and the focus stays where that one put it.
    if ((importer.kind == 10 || importer.kind == 12 || importer.kind == 15) && npwp.size() < importer.kind)
        refusal.message = QStringLiteral("Panjang NPWP kurang dari %1 digit, Harap dilengkapi").arg(importer.kind);
    // Example: name and NPWP filled, kind 15 and a 12-digit NPWP give "Panjang NPWP kurang dari 15
    // digit" with an empty column, so the focus does not move. Any other kind demands no length.
    if (refusal)
        return refusal;

    const QString wrong = QStringLiteral("Pengisian Salah");
    // Office code and register number may stay empty but must be digits when given. By this point
    // the NPWP cannot be empty, so it must be digits.
    if (!importer.officeCode.isEmpty() && !isNumeric(importer.officeCode))
        return {QStringLiteral("KOD_IM"), wrong};
    if (!importer.registerNumber.isEmpty() && !isNumeric(importer.registerNumber))
        return {QStringLiteral("REG_IM"), wrong};
    if (!isNumeric(npwp))
        return {QStringLiteral("NPWP_IM"), wrong};

    struct Field
    {
        const QString& value;
        const char* column;
        const char* caption;
        int length;
    };
    // Lengths are checked in window order, only after the content checks. The NPWP is measured in
    // digits, so the dots and dash of the typed form do not count.
    const Field fields[] = {{importer.name, "NAM_IM", "Nama", NameLength},
                            {importer.officeCode, "KOD_IM", "Kode Kantor", OfficeCodeLength},
                            {importer.registerNumber, "REG_IM", "Nomor Register", RegisterLength},
                            {npwp, "NPWP_IM", "NPWP", NpwpLength},
                            {importer.address1, "ALA1_IM", "Alamat 1", AddressLength},
                            {importer.address2, "ALA2_IM", "Alamat 2", AddressLength},
                            {importer.postcode, "KOD_POS", "Kode Pos", PostcodeLength}};
    for (const Field& f : fields) {
        if (f.value.size() > f.length)
            return {QLatin1String(f.column),
                    QStringLiteral("Kolom %1 lebih dari %2 karakter").arg(QLatin1String(f.caption)).arg(f.length)};
    }
    return {};
}

QList<Importer> Importers::all()
{
    // Kinds may repeat a number in an old table; the first name of a number is the one shown.
    Statement st(db(), QStringLiteral("select i.NAM_IM, i.KOD_IM, i.REG_IM, i.KOD_ID, "
                                      "(select k.value_id from kode_id k where k.kode_id = i.KOD_ID limit 1), "
                                      "i.NPWP_IM, i.ALA1_IM, i.ALA2_IM, i.KOD_POS, i.Created_date, u.Full_name "
                                      "from IDI i left join USER_LIST u on u.User_id = i.created_by "
                                      "order by i.NAM_IM"));
    QList<Importer> list;
    while (st.next()) {
        list.append({st.text(0), st.text(1), st.text(2), st.value(3).toInt(), st.text(4), st.text(5), st.text(6),
                     st.text(7), st.text(8), st.text(9), st.text(10)});
    }
    if (!st.error().isEmpty())
        qCWarning(lcReferenceData).noquote() << "importer list failed:" << st.error();
    return list;
}

bool Importers::save(const Importer& importer, const QString& userId, const QDateTime& when)
{
    return saveAll({importer}, userId, when);
}

bool Importers::saveAll(const QList<Importer>& importers, const QString& userId, const QDateTime& when)
{
    // As with customs offices, an empty user id is stored as null and any other id as a number.
    const QVariant user = userId.isEmpty() ? QVariant() : QVariant(userId.toLongLong());
    QList<QVariantList> rows;
    rows.reserve(importers.size());
    // ID_IM is always written as an empty text. The values follow the column list given to
    // KeyedTable, with the NPWP stored as digits only.
    for (const Importer& i : importers) {
        rows.append({when, user, i.name, i.officeCode, i.registerNumber, QStringLiteral(""), i.kind,
                     CodeText::npwpDigits(i.npwp), i.address1, i.address2, i.postcode});
    }
    return replaceAll(rows);
}
