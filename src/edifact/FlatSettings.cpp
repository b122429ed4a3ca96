/*
 * Reads the settings that every slip group in a file shares and converts each text to the file's
 * code page; bankKindRefusal words the user message for a bank kind that bankKindValid rejects.
 */
#include "edifact/FlatSettings.h"

#include "core/CodeText.h"
#include "core/Settings.h"
#include "edifact/FlatFields.h"

FlatSettings FlatSettings::load(Database& db)
{
    const Settings settings(db);
    FlatSettings s;
    s.bankKindText = settings.value(QStringLiteral("jnbank"));
    bool ok = false;
    const int kind = s.bankKindText.trimmed().toInt(&ok);
    // Any text that does not parse as a whole number becomes 0, which bankKindValid refuses. For
    // example, " 3 " trims to 3, while "x" gives 0.
    s.bankKind = ok ? kind : 0;
    // Digits, as the settings window stores it; a value saved as shown by an older version too.
    s.npwp =
        FlatFields::codePage(CodeText::npwpDigits(settings.value(QStringLiteral("npwp"))).remove(QLatin1Char(' ')));
    s.bankName = FlatFields::codePage(settings.value(QStringLiteral("nama_bank")).toUpper());
    s.branch = FlatFields::codePage(settings.value(QStringLiteral("cabang")).toUpper());
    s.kppnCode = FlatFields::codePage(settings.value(QStringLiteral("kpkn_kode")));
    s.kppnName = FlatFields::codePage(settings.value(QStringLiteral("kpkn_name")));
    return s;
}

QString FlatSettings::bankKindRefusal() const
{
    // Quotes the stored text untrimmed, so the user sees exactly what was saved.
    return QStringLiteral("Jenis bank pada setting (jnbank) tidak valid: \"%1\". Isi dengan angka 1 sampai 5.")
        .arg(bankKindText);
}
