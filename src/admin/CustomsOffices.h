#pragma once
#include "admin/FieldRefusal.h"
#include "admin/KeyedTable.h"

#include <QDateTime>
#include <QList>
#include <QString>

class Database;

// One customs office of table KODK.
struct CustomsOffice
{
    QString code;        // KOD_KPBC
    QString localName;   // NAM_KPBC, the office's identity in this table
    QString ediNumber;   // NOM_KPBC
    QString name;        // KET_KPBC
    QString createdDate; // as stored, "yyyy-MM-dd HH:mm:ss"
    QString createdBy;   // full name of the user who made the row; "" when unknown
};

// The customs offices the slips draw on. An office is identified by its local name: storing an
// office replaces every row with the same local name, in one transaction, so a new code under an
// old local name replaces the old office. Every value is bound.
class CustomsOffices : public KeyedTable
{
public:
    // Box sizes of the office window, enforced on every stored row.
    static constexpr int CodeLength = 6;
    static constexpr int LocalNameLength = 25;
    static constexpr int EdiNumberLength = 15;
    static constexpr int NameLength = 50;

    explicit CustomsOffices(Database& db);

    // The first empty field in the order code, local name, EDI number, office name
    // ("Harap Melengkapi Kolom Kode Kantor Terlebih Dahulu", ...), then a field longer than its box.
    static FieldRefusal check(const CustomsOffice& office);

    // Every office by code, with the full name of its maker. Empty on a failed query (logged).
    QList<CustomsOffice> all();
    // Replaces the offices of the same local name by this one, made by `userId` at `when`.
    // False, with nothing changed, when the database refuses.
    bool save(const CustomsOffice& office, const QString& userId, const QDateTime& when);
    // Several offices in one transaction: all of them or none.
    bool saveAll(const QList<CustomsOffice>& offices, const QString& userId, const QDateTime& when);
    // remove(), contains() and lastError() take the local name.
};
