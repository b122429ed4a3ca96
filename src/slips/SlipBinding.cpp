/*
 * Maps the entry form's controls to SSPCP columns and moves a slip between a SlipRecord and
 * SlipFormValues. One static table, built on first use, lists each control with its column,
 * binding kind and maximum length. The generic load, save and clear walk that table, converting
 * values through loadText and saveValue by the column's schema kind. showRecord runs the generic
 * load and then overwrites particular boxes with settings, display forms, pickers and lookups.
 * saveRecord runs the generic save and then overrides the explicitly bound columns, so in both
 * directions the generic pass must come first.
 */
#include "slips/SlipBinding.h"

#include "core/AmountText.h"
#include "core/Clock.h"
#include "core/CodeText.h"
#include "core/DateHelpers.h"
#include "core/LevyLines.h"
#include "core/PaymentCodes.h"
#include "core/Settings.h"
#include "core/SlipSchema.h"
#include "core/SlipStatus.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "slips/SlipControls.h"
#include "slips/SlipFieldRules.h"
#include "slips/SlipFormValues.h"
#include "slips/SlipPickers.h"
#include "slips/SlipRecord.h"

namespace {

QString timeOfDay(const Clock& clock)
{
    return clock.now().time().toString(QStringLiteral("hh:mm"));
}

// The shown form of an identity number, from the digits the row keeps.
void showNpwp(const SlipRecord& record, SlipFormValues& form, const QString& column)
{
    // Only a column the record holds is shown, and it replaces whatever text the box had at that
    // point.
    if (record.contains(column))
        form.setText(QStringLiteral("txt") + column, CodeText::npwpDisplay(record.text(column)));
}

} // namespace

const QList<SlipBinding::Control>& SlipBinding::controls()
{
    // The lambda runs once, on first use, and every later call shares its table; the table's order
    // is the order the generic passes follow.
    static const QList<Control> table = [] {
        QList<Control> t;
        // A box takes as many characters as its column holds; an amount box as many as its amount
        // shown with its thousands dots.
        const auto txt = [&](const QString& column) {
            // Double columns get kAmountLength because the box holds the amount with its thousands
            // dots, not the schema width.
            const int maxLength =
                SlipSchema::kind(column) == SlipSchema::Kind::Double ? kAmountLength : SlipSchema::width(column);
            t.append({QStringLiteral("txt") + column, column, Kind::Generic, maxLength});
        };
        for (const char* column :
             {"KOD_BANK", "LOK_BANK",    "REF_BANK",  "TAN_RB",   "WAK_RB",   "CAR",     "TRA",    "TAN_C",
              "WAK_C",    "TGL_EDIFACT", "TGL_KIRIM", "KOD_KPBC", "NAM_KPBC", "NPWP_IM", "NAM_IM", "ALA1_IM",
              "ALA2_IM",  "KOD_POS",     "N_SPKBM",   "KOD_IM",   "REG_IM",   "TAN_AP",  "NOM_AP", "UR_CICIL"})
            txt(QString::fromLatin1(column));
        // The levy amount columns come next, then the extra column of each levy line that has one,
        // in the form's order.
        for (const QString& column : LevyLines::amountColumns())
            txt(column);
        for (const LevyLines::Line& line : LevyLines::inFormOrder())
            if (line.extra != LevyLines::Extra::None)
                txt(LevyLines::extraColumn(line));
        txt(QStringLiteral("NTPN"));
        txt(QStringLiteral("NTB"));
        t.append({SlipControls::Total, QStringLiteral("TOT"), Kind::Generic, 0});
        t.append({SlipControls::Words, QStringLiteral("TERBILANG"), Kind::Generic, 0});

        // Explicit controls name their column, but the generic passes skip them; showRecord and
        // saveRecord handle each one.
        t.append({SlipControls::ReceiptKind, QStringLiteral("JENPENNEG"), Kind::Explicit, 0});
        t.append({SlipControls::Identity, QStringLiteral("KOD_ID"), Kind::Explicit, 0});
        t.append({SlipControls::Group, QString(), Kind::Explicit, 0});
        t.append({SlipControls::PaymentCode, QStringLiteral("KOD_P"), Kind::Explicit, 0});
        t.append({SlipControls::TaxMonth, QStringLiteral("TMAS_PAJ"), Kind::Explicit, 0});
        // TaxMonth and TaxYear both stand for TMAS_PAJ; saveRecord combines the month list and the
        // year box into one date.
        t.append({SlipControls::TaxYear, QStringLiteral("TMAS_PAJ"), Kind::Explicit, 4});
        t.append({SlipControls::DocumentDate, QStringLiteral("T_SPKBM"), Kind::Explicit, 10});
        // Seven characters, the same cut saveRecord applies to the month after removing its '/'.
        t.append({SlipControls::PeriodicMonth, QStringLiteral("PNBP_Terutang"), Kind::Explicit, 7});
        t.append({SlipControls::Response, QStringLiteral("JEN_RES"), Kind::Explicit, 0});

        // Setting controls read Settings under their name minus its first three characters. For
        // three of them, showRecord lets a slip's own value in the listed column replace the
        // setting.
        t.append({SlipControls::BankName, QString(), Kind::Setting, 0});
        t.append({SlipControls::Branch, QStringLiteral("Cabang_bank"), Kind::Setting, 0});
        t.append({SlipControls::TreasuryCode, QStringLiteral("Kod_KPPN"), Kind::Setting, 0});
        t.append({SlipControls::TreasuryName, QStringLiteral("Unt_KPPN"), Kind::Setting, 0});

        t.append({SlipControls::PeriodicCheck, QStringLiteral("PNBP_Terutang"), Kind::Shown, 0});
        t.append({SlipControls::OfficeLabel, QStringLiteral("KET_KPBC"), Kind::Shown, 0});
        t.append({SlipControls::PageLabel, QString(), Kind::Shown, 0});
        t.append({SlipControls::CreatedBy, QString(), Kind::Shown, 0});
        return t;
    }();
    return table;
}

int SlipBinding::maxLength(const QString& controlName)
{
    // Linear search in which the first control with the name wins; a name not in the table gives
    // 0, the same as a control with no limit.
    for (const Control& c : controls())
        if (c.name == controlName)
            return c.maxLength;
    return 0;
}

SlipBinding::Kind SlipBinding::kindOf(const QString& controlName)
{
    // Only the first three characters are compared, case-insensitively; any other prefix, lbl and
    // chk included, and any shorter name count as Shown.
    const QString prefix = controlName.left(3).toLower();
    if (prefix == QLatin1String("txt"))
        return Kind::Generic;
    if (prefix == QLatin1String("cbo"))
        return Kind::Combo;
    if (prefix == QLatin1String("cbx") || prefix == QLatin1String("tex") || prefix == QLatin1String("txx"))
        return Kind::Explicit;
    if (prefix == QLatin1String("tst"))
        return Kind::Setting;
    return Kind::Shown;
}

bool SlipBinding::lockable(const QString& controlName)
{
    const Kind k = kindOf(controlName);
    return k == Kind::Generic || k == Kind::Combo || k == Kind::Explicit;
}

QString SlipBinding::pageLabel(int position, int count)
{
    return QStringLiteral("Halaman %1 dari %2").arg(position).arg(count);
}

QString SlipBinding::loadText(const QString& column, const QVariant& value)
{
    // Both an invalid value and an SQL Null show as an empty box, whatever the column's kind.
    if (!value.isValid() || value.isNull())
        return QString();
    switch (SlipSchema::kind(column)) {
    case SlipSchema::Kind::Number:
    case SlipSchema::Kind::Double: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? AmountText::formatAmount(number) : Database::toText(value);
    }
    case SlipSchema::Kind::Date: {
        const QDate date = DateHelpers::readDate(Database::toText(value));
        // Readable dates show as dd/MM/yyyy; a value that is not a readable date is shown
        // unchanged.
        return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : Database::toText(value);
    }
    default:
        return Database::toText(value);
    }
}

QVariant SlipBinding::saveValue(const QString& column, const QString& text, const QVariant& stored)
{
    switch (SlipSchema::kind(column)) {
    case SlipSchema::Kind::Number:
    case SlipSchema::Kind::Double:
    case SlipSchema::Kind::YesNo:
        // Yes/no columns are parsed like amounts, so they also store a number.
        return AmountText::parseAmount(text);
    case SlipSchema::Kind::Date: {
        const QDate date = DateHelpers::storedDate(text.trimmed());
        // A box that holds no real day stores Null rather than an invalid date.
        if (!date.isValid())
            return QVariant();
        // When the day equals the stored value's day, the stored QVariant is returned whole, so an
        // unchanged box keeps any time of day the row had.
        if (!stored.isNull() && DateHelpers::readDate(Database::toText(stored)) == date)
            return stored;
        return date;
    }
    case SlipSchema::Kind::Text:
        break;
    }
    // Trimmed before cutting, so leading blanks never take the place of the value's characters.
    QString t = text.trimmed();
    const int width = SlipSchema::width(column);
    if (width > 0)
        t = t.left(width);
    // With width 2, "a bc" is cut to "a " and stored as "A"; the second trim removes the blanks a
    // cut can leave at the end.
    return t.toUpper().trimmed();
}

void SlipBinding::formFromRecord(const SlipRecord& record, SlipFormValues& form)
{
    for (const Control& c : controls()) {
        // Only Generic controls are loaded, and a column the record lacks leaves its box as it was
        // rather than emptying it.
        if (c.kind == Kind::Generic && record.contains(c.column))
            form.setText(c.name, loadText(c.column, record.value(c.column)));
    }
}

void SlipBinding::recordFromForm(const SlipFormValues& form, SlipRecord& record)
{
    for (const Control& c : controls()) {
        if (c.column.isEmpty())
            continue;
        // Each Generic value is converted with the record's previous value, so an untouched date
        // box keeps its stored time. Combo columns store only the first character of the list
        // text.
        if (c.kind == Kind::Generic)
            record.setValue(c.column, saveValue(c.column, form.text(c.name), record.value(c.column)));
        else if (c.kind == Kind::Combo)
            record.setValue(c.column, form.text(c.name).left(1));
    }
}

void SlipBinding::clearForm(SlipFormValues& form)
{
    for (const Control& c : controls()) {
        if (c.kind == Kind::Generic)
            form.setText(c.name, SlipControls::levyLine(c.name) > 0 ? QStringLiteral("0") : QString());
        else if (c.kind == Kind::Combo)
            form.setEntries(c.name, form.entries(c.name), 0);
    }
}

void SlipBinding::settingsIntoForm(SlipFormValues& form) const
{
    // Settings is built over the database on each call.
    Settings settings(m_db);
    for (const Control& c : controls()) {
        if (c.kind == Kind::Setting)
            form.setText(c.name, settings.value(c.name.mid(3)));
    }
}

void SlipBinding::fillIdentityList(SlipFormValues& form, const QString& kodId) const
{
    QStringList entries;
    // current is the first entry whose code equals the wanted KOD_ID, and fallback is the first
    // entry with code "5". Each stays -1 when no row matches it.
    int current = -1, fallback = -1;
    const QString wanted = kodId.trimmed();
    Statement st(m_db, QStringLiteral("SELECT kode_id, value_id FROM kode_id ORDER BY rowid"));
    while (st.next()) {
        const QString code = st.text(0);
        if (!wanted.isEmpty() && code == wanted && current < 0)
            current = static_cast<int>(entries.size());
        if (code == QLatin1String("5") && fallback < 0)
            fallback = static_cast<int>(entries.size());
        // Each entry is the code, "- " and the value name, the text saveRecord later passes to
        // CodeText::codePart.
        entries << code + QStringLiteral("- ") + st.text(1);
    }
    // An empty KOD_ID selects the fallback entry; a KOD_ID that no row has passes -1.
    form.setEntries(SlipControls::Identity, entries, wanted.isEmpty() ? fallback : current);
}

void SlipBinding::showRecord(const SlipRecord& record, SlipFormValues& form, int position, int count) const
{
    const QDate today = m_clock.today();

    // The generic load runs first, and every later step overwrites particular boxes with their
    // display forms.
    formFromRecord(record, form);

    settingsIntoForm(form);
    // A slip that carries its own treasury office or branch shows those instead of the settings.
    const QList<QPair<QString, QString>> own{{QStringLiteral("Unt_KPPN"), SlipControls::TreasuryName},
                                             {QStringLiteral("Kod_KPPN"), SlipControls::TreasuryCode},
                                             {QStringLiteral("Cabang_bank"), SlipControls::Branch}};
    for (const auto& [column, control] : own) {
        if (!record.text(column).isEmpty())
            form.setText(control, record.text(column));
    }

    for (const char* column : {"NPWP_IM", "NPWP16", "NPWP18", "NPWP19"})
        showNpwp(record, form, QString::fromLatin1(column));

    form.setText(SlipControls::OfficeLabel, record.text(QStringLiteral("KET_KPBC")));
    if (record.contains(QStringLiteral("N_SPKBM")))
        form.setText(SlipControls::DocumentNumber, record.text(QStringLiteral("N_SPKBM")));
    form.setText(SlipControls::DocumentDate,
                 DateHelpers::documentDateDisplay(record.text(QStringLiteral("T_SPKBM")),
                                                  record.text(QStringLiteral("TAN_C")), today));

    const QString periodic = record.text(QStringLiteral("PNBP_Terutang"));
    // The checkbox state and the visibility of both the checkbox and the month box all follow
    // whether the row has a PNBP_Terutang value.
    form.setPeriodicChecked(!periodic.isEmpty());
    form.visibility.periodicCheck = !periodic.isEmpty();
    form.visibility.periodicMonth = !periodic.isEmpty();
    form.setText(SlipControls::PeriodicMonth, periodic);

    form.setText(SlipControls::PageLabel, pageLabel(position, count));

    fillIdentityList(form, record.text(QStringLiteral("KOD_ID")));

    SlipPickers(m_db).fillPickers(form, record.text(QStringLiteral("JENPENNEG")), record.text(QStringLiteral("KOD_P")),
                                  today);

    // An empty JEN_RES shows nothing; otherwise the kind's description is looked up by its code
    // and trimmed.
    const QString response = record.text(QStringLiteral("JEN_RES"));
    form.setText(SlipControls::Response,
                 response.isEmpty()
                     ? QString()
                     : m_db.lookup(QStringLiteral("select ket_respon as value_1 from Jenis_respon where kode_respon=?"),
                                   {response})
                           .trimmed());

    // A row without a readable TMAS_PAJ shows today's month and year. The list index is month - 1,
    // so January selects entry 0.
    QDate period = DateHelpers::readDate(record.text(QStringLiteral("TMAS_PAJ")));
    if (!period.isValid())
        period = today;
    form.setEntries(SlipControls::TaxMonth, DateHelpers::taxPeriodMonthEntries(), period.month() - 1);
    form.setText(SlipControls::TaxYear, QString::number(period.year()));
}

void SlipBinding::saveRecord(const SlipFormValues& form, SlipRecord& record) const
{
    const QDate today = m_clock.today();

    // The generic save comes first, so each setValue below replaces what it wrote for the same
    // column.
    recordFromForm(form, record);

    // Entering the time box takes its colon away and leaving it puts it back; a save reached by
    // another path (a menu, a message box, a key that never moves the focus) must store the same.
    record.setValue(
        QStringLiteral("WAK_RB"),
        SlipFieldRules::left(SlipControls::ReceiptTime, form.text(SlipControls::ReceiptTime).trimmed()).text);

    // Text that is not a whole integer, an empty box included, stores Null instead of 0.
    const auto numberOrNull = [](const QString& text) -> QVariant {
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok);
        return ok ? QVariant(n) : QVariant();
    };
    // Only the first two characters of the receipt kind's code part are stored.
    record.setValue(QStringLiteral("JENPENNEG"), CodeText::codePart(form.text(SlipControls::ReceiptKind)).left(2));
    record.setValue(QStringLiteral("KOD_ID"), numberOrNull(CodeText::codePart(form.text(SlipControls::Identity))));
    const QString code = CodeText::codePart(form.text(SlipControls::PaymentCode));
    record.setValue(QStringLiteral("KOD_P"), numberOrNull(code));

    record.setValue(QStringLiteral("TRA"), SlipStatuses::text(SlipStatus::Edit));
    record.setValue(QStringLiteral("KET_KPBC"), form.text(SlipControls::OfficeLabel));

    for (const char* column : {"NPWP_IM", "NPWP16", "NPWP18", "NPWP19"}) {
        const QString name = QString::fromLatin1(column);
        // The NPWP boxes hold the grouped display; only their digits, cut to 20 characters, are
        // stored.
        record.setValue(name, CodeText::npwpDigits(form.text(QStringLiteral("txt") + name)).trimmed().left(20));
    }

    record.setValue(QStringLiteral("TAN_C"), today);
    record.setValue(QStringLiteral("WAK_C"), timeOfDay(m_clock));

    QString month = form.text(SlipControls::PeriodicMonth);
    month.remove(QLatin1Char('/'));
    // An unchecked periodic box stores an empty string, not Null. A checked one stores the month
    // without '/', cut to seven characters.
    record.setValue(QStringLiteral("PNBP_Terutang"), form.periodicChecked() ? month.trimmed().left(7) : QString());

    // Without a document-number code, the document number and date are cleared. With one, KOD_IM,
    // REG_IM, TAN_AP and NOM_AP are cleared instead, and T_SPKBM comes from the document date box,
    // or Null when that box holds no real day.
    if (!PaymentCodes::isDocumentNumberCode(code)) {
        record.setValue(QStringLiteral("N_SPKBM"), QVariant());
        record.setValue(QStringLiteral("T_SPKBM"), QVariant());
        record.setValue(QStringLiteral("TAN_C"), today);
    } else {
        for (const char* column : {"KOD_IM", "REG_IM", "TAN_AP", "NOM_AP"})
            record.setValue(QString::fromLatin1(column), QVariant());
        const QDate documentDate = DateHelpers::storedDate(form.text(SlipControls::DocumentDate).trimmed());
        record.setValue(QStringLiteral("T_SPKBM"), documentDate.isValid() ? QVariant(documentDate) : QVariant());
    }

    // UR_CICIL is kept only for an instalment code, and is then saved by the generic text rule
    // with no previous value.
    if (!PaymentCodes::isInstalmentCode(code))
        record.setValue(QStringLiteral("UR_CICIL"), QVariant());
    else
        record.setValue(QStringLiteral("UR_CICIL"),
                        saveValue(QStringLiteral("UR_CICIL"), form.text(SlipControls::Instalment)));

    const int taxMonth = CodeText::codePart(form.text(SlipControls::TaxMonth)).toInt();
    const int taxYear = form.text(SlipControls::TaxYear).trimmed().toInt();
    // A tax month or year that does not parse gives 0, which makes the QDate invalid and TMAS_PAJ
    // Null.
    const QDate period(taxYear, taxMonth, 1);
    record.setValue(QStringLiteral("TMAS_PAJ"), period.isValid() && taxYear >= 1 ? QVariant(period) : QVariant());
    const QVariantMap flags = DateHelpers::monthFlags(taxMonth);
    for (auto it = flags.cbegin(); it != flags.cend(); ++it)
        record.setValue(it.key(), it.value());

    // The EDI number is looked up by the KOD_KPBC the generic save just stored, so this step must
    // stay after recordFromForm.
    record.setValue(QStringLiteral("NOM_KPBC"),
                    m_db.lookup(QStringLiteral("select nom_kpbc as value_1 from Kodk where KOD_KPBC=?"),
                                {record.text(QStringLiteral("KOD_KPBC"))}));
}
