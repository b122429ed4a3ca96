#pragma once
#include "slips/FieldVisibility.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Database;
class SlipFormValues;

// The three linked lists of the entry form that say what is paid -- receipt kind (cbxJen_Pen),
// payment-code group (cbxDOK) and payment code (cbxKOD_P) -- and the basis-document boxes the
// chosen code calls for. Every operation fills the lists of a SlipFormValues and sets its
// visibility; the window then shows them. Queries bind their values; a lookup that finds nothing
// leaves the list empty, never an error.
class SlipPickers
{
public:
    // One list entry with the parts the selection rules compare.
    struct Entry
    {
        QString text; // as the list shows it
        QString code;
        QString name;
    };

    explicit SlipPickers(Database& db) : m_db(db) {}

    // KODE_PEN in table order: KODE_ID + "- " + VALUE_ID.
    QList<Entry> receiptKinds();
    // KODE_GROUP rows offered in the form (PDE 'E') for receipt kind number 1..4, by KDGROUP:
    // KDGROUP + "-  " + NMGROUP.
    QList<Entry> groups(int kind);
    // kode_pembayaran rows offered in the form for a group; kind 0 lists every kind.
    // KDDOK + "- " + NAMADOK.
    QList<Entry> paymentCodes(const QString& group, int kind);

    // Receipt kind number of a list entry: the value of its first two characters; 1 when that is
    // not 1 to 4 (an empty list included).
    static int kindNumber(const QString& receiptKindEntry);
    // The flag column of KODE_GROUP and kode_pembayaran for a kind number.
    static QString kindColumn(int kind);

    // Shows a slip of receipt kind `kindCode` ("03") and payment code `paymentCode` ("54");
    // either may be "" for a slip without codes, whose code list then follows the group shown.
    void fillPickers(SlipFormValues& form, const QString& kindCode, const QString& paymentCode, const QDate& today);
    // The user picked another receipt kind: its groups, the first group's codes of that kind.
    void receiptKindChosen(SlipFormValues& form, const QDate& today);
    // The user picked another group: its codes of the current kind.
    void groupChosen(SlipFormValues& form, const QDate& today);
    // The user picked another payment code.
    static void paymentCodeChosen(SlipFormValues& form, const QDate& today);
    // "Pembayaran PNBP Berkala" was clicked.
    static void periodicClicked(SlipFormValues& form, bool checked, const QDate& today);

    // The boxes shown for payment code `code` of receipt kind `kindCode` in group entry `groupEntry`.
    static FieldVisibility fieldVisibility(const QString& code, const QString& kindCode, const QString& groupEntry,
                                           bool periodicChecked);

private:
    static int selectIndex(const QList<Entry>& entries, const QString& name);
    static QStringList texts(const QList<Entry>& entries);
    void fillPaymentCodesOfChosenGroup(SlipFormValues& form, const QDate& today);

    Database& m_db;
};
