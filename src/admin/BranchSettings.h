#pragma once
#include "core/Outcome.h"

#include <QHash>
#include <QList>
#include <QString>

struct Session;

// One setting the settings window edits (and `pabeka-cli setting` reads and writes).
struct SettingField
{
    enum class Kind {
        Text,
        Folder,       // the translator folder: must hold the translator program; stored with a closing separator
        FileNamePart, // becomes part of file names: no path separators
        Amount,       // whole rupiah, digits only (may stay empty)
        Counter,      // the next slip number: digits, stored with zeros in front up to six
        BankKind,     // empty or one digit 1 to 5
        Npwp,         // typed as shown ("01.234.567.8-901.000") or as digits; stored as digits, as slips hold it
    };

    QString key;     // setting_id
    QString control; // object name of the window's box
    QString caption;
    int maxLength = 0; // 0: no limit
    Kind kind = Kind::Text;
    bool identity = false; // the bank's identity: read-only once it holds a value
};

// The installation's settings in table SETTING, checked the same way wherever they are changed.
//
// save() takes new values by key, checks every one of them (the first refusal is returned and
// nothing is written), normalises them (blanks trimmed, closing separator, zero padding) and
// writes them in one transaction. Given the values a window showed, it leaves alone those the user
// did not change, so a value that moved on meanwhile (the slip counter, advanced by a slip saved
// on another workstation) is not put back. A known key whose row is missing gets its row. The
// session's translator folder follows the saved setting at once. Each changed key leaves an
// audit row (the key, never the value) in the same transaction.
class BranchSettings
{
public:
    explicit BranchSettings(Session& session) : m_session(session) {}

    // In the order the window shows them.
    static const QList<SettingField>& fields();
    // The field of a key, letter case ignored; nullptr for an unknown key.
    static const SettingField* field(const QString& key);

    // The stored value of every field, by key.
    QHash<QString, QString> values() const;
    // True when the field may no longer be changed: an identity field already holding a value.
    static bool locked(const SettingField& field, const QString& stored)
    {
        return field.identity && !stored.trimmed().isEmpty();
    }

    // On success `values` holds the normalised texts. Outcome::code is translatorMissing when the
    // folder does not hold the translator program. `shown`: the values the window was filled with.
    Outcome save(QHash<QString, QString>& values, const QHash<QString, QString>& shown = {});

    static constexpr int translatorMissing = 1;
    static QString translatorMissingMessage();

private:
    Outcome check(const SettingField& field, const QString& value, const QString& stored) const;

    Session& m_session;
};
