/*
 * Holds the table of branch settings and validates, normalises and saves them. fields() is the one
 * list of keys, captions, length limits and kinds. field() looks a key up in it, values() reads
 * every listed key from the settings table, and check() judges one trimmed value against its field
 * and its stored value. save() checks every submitted value before writing any, then writes only
 * the changed ones inside a single transaction, records each write in the audit trail, and hands
 * the normalised values back.
 */
#include "admin/BranchSettings.h"

#include "admin/BranchSetupLog.h"
#include "core/AuditTrail.h"
#include "core/CodeText.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "core/TranslatorFolder.h"
#include "db/Database.h"
#include "db/Transaction.h"

#include <QDir>

namespace {
using Kind = SettingField::Kind;

// True only when every character is an ASCII digit 0 to 9; other Unicode digits are refused by the
// code-point test. An empty text passes, so callers that need a value must test for emptiness
// themselves.
bool digitsOnly(const QString& text)
{
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

// Trims the value, then shapes it by kind. For example, a Folder text "envox" is resolved against
// the current folder and cleaned before withTrailingSeparator gets it; an empty folder stays
// empty.
QString normalised(const SettingField& field, const QString& value)
{
    const QString text = value.trimmed();
    switch (field.kind) {
    case Kind::Folder:
        // Kept whole: a folder named from the program's working folder would point elsewhere for
        // the translator, another workstation and the next start.
        return TranslatorFolder::withTrailingSeparator(
            text.isEmpty() ? text : QDir::cleanPath(QDir::current().absoluteFilePath(text)));
    case Kind::Counter:
        return CodeText::zeroPadAtLeast(text, 6);
    case Kind::Npwp:
        return CodeText::npwpDigits(text).remove(QLatin1Char(' '));
    default:
        return text;
    }
}
} // namespace

// Built once on first use and returned by reference, so the pointers that field() returns stay
// valid for the whole run.
const QList<SettingField>& BranchSettings::fields()
{
    static const QList<SettingField> all{
        {QStringLiteral("Direktori ENVOX"), QStringLiteral("tdir_envox"), QStringLiteral("Direktori ENVOX"), 0,
         Kind::Folder},
        {QStringLiteral("Nama Network"), QStringLiteral("tnama_network"), QStringLiteral("Nama Network")},
        {QStringLiteral("nama_bank"), QStringLiteral("nmbank"), QStringLiteral("Nama Bank"), 0, Kind::Text, true},
        {QStringLiteral("alamat_bank"), QStringLiteral("almbank"), QStringLiteral("Alamat"), 0, Kind::Text, true},
        {QStringLiteral("cabang"), QStringLiteral("nmcabang"), QStringLiteral("Cabang"), 0, Kind::Text, true},
        {QStringLiteral("kode_bank"), QStringLiteral("kdbank"), QStringLiteral("Kode Bank"), 3, Kind::Text, true},
        {QStringLiteral("lokasi_bank"), QStringLiteral("kdlok"), QStringLiteral("Kode Cabang"), 4, Kind::FileNamePart,
         true},
        {QStringLiteral("ID_Operator"), QStringLiteral("kdopr"), QStringLiteral("Kode Operator [A-Z]"), 1,
         Kind::FileNamePart, true},
        {QStringLiteral("edinumber"), QStringLiteral("tedinumber"), QStringLiteral("Nomor EDI Bank")},
        {QStringLiteral("jnbank"), QStringLiteral("tjnbank"), QStringLiteral("Jenis Bank [1-5]"), 1, Kind::BankKind},
        {QStringLiteral("nm_pejabat"), QStringLiteral("nmPejabat"), QStringLiteral("Nama Pejabat Bank")},
        {QStringLiteral("npwp"), QStringLiteral("npwp"), QStringLiteral("NPWP Bank"), 0, Kind::Npwp},
        {QStringLiteral("kpkn_kode"), QStringLiteral("kodekppn"), QStringLiteral("Kode KPPN"), 3},
        {QStringLiteral("kpkn_name"), QStringLiteral("unitkppn"), QStringLiteral("Unit KPPN")},
        {QStringLiteral("pnbp"), QStringLiteral("Tpnbp"), QStringLiteral("PNBP"), 0, Kind::Amount},
        {QStringLiteral("No_sspcp"), QStringLiteral("No_SSPCP"), QStringLiteral("Nomor SSPCP"), 6, Kind::Counter},
    };
    return all;
}

// The key is trimmed and compared without case, so " NPWP" finds the "npwp" field; an unknown key
// gives nullptr.
const SettingField* BranchSettings::field(const QString& key)
{
    for (const SettingField& f : fields())
        if (f.key.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QString BranchSettings::translatorMissingMessage()
{
    return QStringLiteral("EDI Enabler Tidak Ditemukan !");
}

// A listed key with no row still gets an entry, holding whatever Settings::value returns for it.
QHash<QString, QString> BranchSettings::values() const
{
    const Settings settings(m_session.db);
    QHash<QString, QString> result;
    for (const SettingField& f : fields())
        result.insert(f.key, settings.value(f.key));
    return result;
}

// Expects value already trimmed; only the Npwp kind is normalised before its digit test.
Outcome BranchSettings::check(const SettingField& field, const QString& value, const QString& stored) const
{
    if (locked(field, stored) && value != stored.trimmed())
        return Outcome::failure(field.caption + QStringLiteral(" Sudah Diisi Dan Tidak Dapat Diubah"));
    // The length limit applies to the trimmed text before normalising, so a Counter of six
    // characters is judged before any padding.
    if (field.maxLength > 0 && value.size() > field.maxLength)
        return Outcome::failure(QStringLiteral("%1 Paling Banyak %2 Karakter").arg(field.caption).arg(field.maxLength));
    switch (field.kind) {
    case Kind::Folder:
        if (!TranslatorFolder::holdsProgram(value))
            return Outcome::failure(translatorMissingMessage(), translatorMissing);
        break;
    case Kind::FileNamePart:
        // The branch code and the operator letter name the response archives.
        if (value.contains(QLatin1Char('/')) || value.contains(QLatin1Char('\\')))
            return Outcome::failure(field.caption + QStringLiteral(" Tidak Boleh Memuat / Atau \\"));
        break;
    case Kind::Amount:
        if (!digitsOnly(value))
            return Outcome::failure(field.caption + QStringLiteral(" Harus Berupa Angka"));
        break;
    case Kind::Npwp:
        if (!digitsOnly(normalised(field, value)))
            return Outcome::failure(field.caption + QStringLiteral(" Harus Berupa Angka"));
        break;
    case Kind::Counter:
        // A Counter must be non-empty, because digitsOnly accepts an empty text.
        if (value.isEmpty() || !digitsOnly(value))
            return Outcome::failure(field.caption + QStringLiteral(" Harus Berupa Angka"));
        break;
    case Kind::BankKind:
        // The comparison is between texts, not numbers; an empty bank kind is allowed.
        if (!value.isEmpty() && (value < QLatin1String("1") || value > QLatin1String("5")))
            return Outcome::failure(field.caption + QStringLiteral(" Harus Angka 1 Sampai 5"));
        break;
    case Kind::Text:
        break;
    }
    return Outcome::success();
}

// values maps submitted keys, in any case, to raw text; on success it is replaced with the
// normalised values under the table's own keys.
Outcome BranchSettings::save(QHash<QString, QString>& values, const QHash<QString, QString>& shown)
{
    const QHash<QString, QString> stored = this->values();
    QHash<QString, QString> result;
    // The folder first: the window has always refused everything while the translator is missing.
    QList<const SettingField*> order;
    // Keys differing only in case map to the same field, and the last value inserted for it wins.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const SettingField* f = field(it.key());
        if (!f)
            return Outcome::failure(QStringLiteral("Setting Tidak Dikenal: ") + it.key());
        if (f->kind == Kind::Folder)
            order.prepend(f);
        else
            order.append(f);
        result.insert(f->key, it.value());
    }
    // All checks finish before the transaction starts, so a refused value leaves the database
    // untouched.
    for (const SettingField* f : order) {
        const QString text = result.value(f->key).trimmed();
        if (Outcome checked = check(*f, text, stored.value(f->key)); !checked)
            return checked;
        result.insert(f->key, normalised(*f, text));
    }

    Settings settings(m_session.db);
    // Every write below happens under this lock; an early return skips the commit.
    Transaction tx(m_session.db, Transaction::Lock::Now);
    for (const SettingField* f : order) {
        const QString value = result.value(f->key);
        const auto before = shown.constFind(f->key);
        // A value equal to what is stored, or to the normalised form of what the window showed, is
        // not written and gets no audit record.
        if (value == stored.value(f->key) || (before != shown.constEnd() && value == normalised(*f, *before)))
            continue;
        // A known key whose row an older database lacks gets one, rather than losing the value.
        bool written = settings.setValue(f->key, value);
        // The insert adds a row only when none exists, and changes() shows whether it did.
        if (!written &&
            m_session.db.exec(QStringLiteral("insert into setting (setting_id, setting_value) select ?, ? "
                                             "where not exists (select 1 from setting where setting_id = ?)"),
                              {f->key, value, f->key}))
            written = m_session.db.changes() > 0;
        written = written && AuditTrail::record(m_session, AuditTrail::Action::ChangeSetting, f->key);
        if (!written) {
            qCWarning(lcBranchSetup).noquote()
                << "setting" << f->key << "could not be saved:" << m_session.db.lastError();
            return Outcome::failure(QStringLiteral("Setting Tidak Dapat Disimpan: ") + m_session.db.lastFailureText());
        }
    }
    if (!tx.commit())
        return Outcome::failure(QStringLiteral("Setting Tidak Dapat Disimpan: ") + m_session.db.lastFailureText());
    // The session's translator folder follows the saved folder value, including when that value
    // matched the stored one and was not written.
    if (result.contains(QStringLiteral("Direktori ENVOX")))
        m_session.translatorDir = result.value(QStringLiteral("Direktori ENVOX"));
    // Only reached after the commit, so the caller sees the normalised values only once they are
    // stored.
    values = result;
    return Outcome::success();
}
