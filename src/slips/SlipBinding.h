#pragma once
#include <QList>
#include <QString>
#include <QVariant>

class Clock;
class Database;
class SlipFormValues;
class SlipRecord;

// How the entry form's controls and an SSPCP row are tied together.
//
// controls() is the table the window iterates: every control the binding knows, by objectName,
// with the column it stands for and how it is bound. The prefix of a name says how:
//   txt  loaded and saved by the generic rule for its column's kind
//   cbo  saved as the first character of its text, cleared to its first entry
//   cbx, tex, txx  bound explicitly by showRecord / saveRecord
//   tst  a setting, filled by settingsIntoForm and never saved
//   lbl, chk  shown only
// Controls of the first four kinds are locked and unlocked together (lockable()).
//
// Loading and saving never stop at one field: a control whose column the row lacks is skipped,
// a Null shows as "", a date box that holds no real day saves Null, text longer than its column
// is cut. Nothing here writes to the database; saveRecord fills the record and the caller writes it.
class SlipBinding
{
public:
    enum class Kind { Generic, Combo, Explicit, Setting, Shown };

    struct Control
    {
        QString name;   // objectName
        QString column; // SSPCP column; "" when none
        Kind kind;
        int maxLength; // the box's maximum length on the form; 0 when it has none
    };

    SlipBinding(Database& db, Clock& clock) : m_db(db), m_clock(clock) {}

    // The longest amount an amount box takes, with its thousands dots ("9.999.999.999.999.999").
    static constexpr int kAmountLength = 19;

    static const QList<Control>& controls();
    // The maximum length of a control of controls(); 0 when it has none or is not there.
    static int maxLength(const QString& controlName);
    static Kind kindOf(const QString& controlName);
    static bool lockable(const QString& controlName);
    // "Halaman " + position + " dari " + count.
    static QString pageLabel(int position, int count);

    // The generic conversions of one column: what a box shows for a stored value, and what a
    // box's text stores. `stored` is the value the row held before, so that a date box left as it
    // was keeps the stored value whole (a time of day included).
    static QString loadText(const QString& column, const QVariant& value);
    static QVariant saveValue(const QString& column, const QString& text, const QVariant& stored = {});

    // Generic load of every txt control whose column the record has.
    static void formFromRecord(const SlipRecord& record, SlipFormValues& form);
    // Generic save of every txt and cbo control into the record.
    static void recordFromForm(const SlipFormValues& form, SlipRecord& record);
    // Empty text for txt controls ("0" for the levy amounts), first entry for cbo lists.
    static void clearForm(SlipFormValues& form);
    // Every tst control shows the setting named by the rest of its name.
    void settingsIntoForm(SlipFormValues& form) const;

    // Shows a row: the generic load, settings, NPWP display, office name, document date, periodic
    // payment, page label, identity list, the three pickers, response text and tax period.
    void showRecord(const SlipRecord& record, SlipFormValues& form, int position, int count) const;
    // Puts the form into the record: generic save, codes of the lists, TRA "EDIT", office name,
    // NPWP digits, today's document date and time, periodic month, the basis-document rules of the
    // payment code, instalment, tax period with its month flags, and the office's EDI number.
    void saveRecord(const SlipFormValues& form, SlipRecord& record) const;

private:
    void fillIdentityList(SlipFormValues& form, const QString& kodId) const;

    Database& m_db;
    Clock& m_clock;
};
