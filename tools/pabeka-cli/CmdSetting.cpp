/*
 * Registers the setting command, which reads or writes branch settings through BranchSettings once
 * a session is open. Keys are checked against BranchSettings::fields, and an unknown key prints
 * the known ones and exits 1. set saves a map holding only that key, so the checks inside save see
 * just that one change.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "admin/BranchSettings.h"

namespace {
const QString command = QStringLiteral("setting");

QString knownKeys()
{
    QStringList keys;
    for (const SettingField& f : BranchSettings::fields())
        keys << QLatin1Char('\'') + f.key + QLatin1Char('\'');
    return keys.join(QStringLiteral(", "));
}

int unknown(const QString& key)
{
    Cli::err() << "Setting tidak dikenal: " << key << Qt::endl << "Yang dikenal: " << knownKeys() << Qt::endl;
    return 1;
}

int get(BranchSettings& settings, const QStringList& words)
{
    const QHash<QString, QString> values = settings.values();
    // For a bare 'get', every known field is printed in fields() order; a key missing from values
    // prints as empty.
    if (words.size() == 1) {
        for (const SettingField& f : BranchSettings::fields())
            Cli::out() << f.key << '=' << values.value(f.key) << Qt::endl;
        return 0;
    }
    const SettingField* f = BranchSettings::field(words[1]);
    if (!f)
        return unknown(words[1]);
    Cli::out() << values.value(f->key) << Qt::endl;
    return 0;
}

int set(BranchSettings& settings, const QStringList& words)
{
    const SettingField* f = BranchSettings::field(words[1]);
    if (!f)
        return unknown(words[1]);
    QHash<QString, QString> values{{f->key, words[2]}};
    if (const Outcome saved = settings.save(values); !saved) {
        Cli::err() << saved.message << Qt::endl;
        return 1;
    }
    // The value printed is the one sent to save, read back from the local map and not reloaded
    // from the store.
    Cli::out() << f->key << '=' << values.value(f->key) << Qt::endl;
    return 0;
}

int runSetting(const QStringList& args)
{
    const QStringList words = Cli::positional(args);
    const QString action = words.value(0);
    // get takes one or two words and set exactly three; any other action falls into the set test
    // and is refused there. Example: 'set' with a key but no value has two words and is refused.
    if (action == QLatin1String("get") ? words.size() > 2 : (action != QLatin1String("set") || words.size() != 3))
        return Cli::usageError(command, QStringLiteral("Pakai: get [KUNCI] atau set KUNCI NILAI."));
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    BranchSettings settings(cli.session());
    return action == QLatin1String("get") ? get(settings, words) : set(settings, words);
}

CliCommandRegistrar reg({command,
                         QStringLiteral("get [KUNCI] | set KUNCI NILAI [--data-dir DIR]"),
                         QStringLiteral("Membaca atau mengubah setting dengan pemeriksaan yang sama seperti jendela "
                                        "Setting (folder ENVOX harus berisi programnya; identitas bank tidak dapat "
                                        "diubah setelah diisi). Tanpa KUNCI, get menampilkan semua."),
                         {},
                         Command::Settings,
                         runSetting});
} // namespace
