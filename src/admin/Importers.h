#pragma once
#include "admin/FieldRefusal.h"
#include "admin/KeyedTable.h"

#include <QDateTime>
#include <QList>
#include <QString>

class Database;

// One importer or payer of table IDI.
struct Importer
{
    QString name;           // NAM_IM, the importer's identity in this table
    QString officeCode;     // KOD_IM
    QString registerNumber; // REG_IM
    int kind = 0;           // KOD_ID, a kode_id of table kode_id
    QString kindName;       // its value_id, when read from the table
    QString npwp;           // NPWP_IM, digits only
    QString address1;       // ALA1_IM
    QString address2;       // ALA2_IM
    QString postcode;       // KOD_POS
    QString createdDate;    // as stored, "yyyy-MM-dd HH:mm:ss"
    QString createdBy;      // full name of the user who made the row; "" when unknown
};

// An identity kind of table kode_id.
struct IdentityKind
{
    int number = 0;
    QString name;
};

// The importers and payers the slips draw on. An importer is identified by its name: storing one
// replaces every row with the same name, in one transaction. Every value is bound; ID_IM is
// stored empty.
class Importers : public KeyedTable
{
public:
    static constexpr int NameLength = 50;
    static constexpr int OfficeCodeLength = 6;
    static constexpr int RegisterLength = 6;
    static constexpr int NpwpLength = 15;
    static constexpr int AddressLength = 30;
    static constexpr int PostcodeLength = 5;

    explicit Importers(Database& db);

    // The kinds in table order (the importer window starts on the third).
    QList<IdentityKind> kinds();
    // The number of the kind with this name; 0 when there is none.
    int kindNumber(const QString& name);

    // Why the importer cannot be stored. In this order: no name, else no NPWP; then, whatever was
    // found so far, an NPWP shorter than the 10, 12 or 15 digits its kind of that number asks for
    // (that refusal leaves the focus where the earlier one put it). Past those: an office code,
    // register number or NPWP that is not all digits ("Pengisian Salah"), then a field longer
    // than its box. `npwp` is read as typed or shown (points and hyphen are dropped).
    static FieldRefusal check(const Importer& importer);
    // Whether the text is made of the digits 0-9 only (and is not empty).
    static bool isNumeric(const QString& text);

    // Every importer by name, with its kind's name and its maker's full name. Empty on a failed
    // query (logged).
    QList<Importer> all();
    // Replaces the importers of the same name by this one, made by `userId` at `when`. False,
    // with nothing changed, when the database refuses.
    bool save(const Importer& importer, const QString& userId, const QDateTime& when);
    // Several importers in one transaction: all of them or none.
    bool saveAll(const QList<Importer>& importers, const QString& userId, const QDateTime& when);
    // remove(), contains() and lastError() take the name.
};
