#pragma once
#include "admin/FieldRefusal.h"

#include <QList>
#include <QString>

class Database;

// One payment (document) code of table kode_pembayaran with the group it belongs to.
struct DocumentCode
{
    int code = 0;                           // KDDOK
    QString name;                           // NAMADOK
    int group = 0;                          // KODE_GROUP.KDGROUP (kode_pembayaran holds it as text)
    QString groupName;                      // NMGROUP
    QString impor, ekspor, cukai, tertentu; // the receipt-kind columns as stored, "1" or "0"
    bool active = false;                    // PDE = "E"
};

// A group of table KODE_GROUP as the add panel offers it.
struct DocumentGroup
{
    int group = 0;
    QString name;
};

// A code the add panel stores: into an existing group, or into a new one made with it.
struct NewDocumentCode
{
    QString code;  // "Kode", digits
    QString name;  // "Uraian"
    QString group; // the group's number: the chosen group's, or the new group's
    bool newGroup = false;
    QString groupName; // the new group's name
    bool impor = false, ekspor = false, cukai = false, tertentu = false;
};

// The document codes and their groups. Only active codes of active groups reach the slip entry;
// this class switches codes (and through them their groups) on and off, adds codes and deletes
// them. Every change of several rows runs in one transaction; every value is bound.
class DocumentCodeGroups
{
public:
    // Which codes a list shows: "Aktif", "Non Aktif", or any other text for all of them.
    enum class Filter { Active, Inactive, All };
    static Filter filterOf(const QString& text);

    explicit DocumentCodeGroups(Database& db) : m_db(db) {}

    // The codes that pass the filter with their groups, by code. Codes whose group has no row are
    // not listed. Empty on a failed query (logged).
    QList<DocumentCode> codes(Filter filter);
    // The active groups by number.
    QList<DocumentGroup> activeGroups();

    // Makes the codes (each with the group it is listed under) active or inactive. A group is made
    // active with any of its codes, and inactive once none of its codes is active any more (or all
    // of them still are); each group is counted on its own. False, with nothing changed, when the
    // database refuses.
    bool setActive(const QList<DocumentCode>& codes, bool active);

    // Stores a new active code, and with newGroup its new active group, in one transaction. The
    // refusals: "Kode Dokumen Tidak Ada" (no code), "Kode Dokumen harus berupa angka",
    // "Kode Dokumen sudah ada", "Group tidak ada" (no group), "Kode Group harus berupa angka",
    // "Kode Group sudah ada" (a new group under a number already taken), or the database's
    // failure.
    FieldRefusal addCode(const NewDocumentCode& code);

    // Deletes these codes in one transaction; their groups stay.
    bool deleteCodes(const QList<int>& codes);

    // The initials of the ticked receipt kinds in the order Impor, Ekspor, Cukai, Tertentu ("IT").
    static QString jenis(bool impor, bool ekspor, bool cukai, bool tertentu);

    QString lastError() const { return m_error; }

private:
    Database& m_db;
    QString m_error;
};
