/*
 * Fills the receipt-kind, group and payment-code lists from KODE_PEN, KODE_GROUP and
 * kode_pembayaran, and works out which basis-document boxes a code needs. The lists cascade: the
 * chosen receipt kind's number picks the group flag column, and the chosen group's name is looked
 * up again for its KDGROUP. The codes of that group fill the last list, after which
 * paymentCodeChosen sets the form's visibility and periodic month. Each setEntries also sets the
 * list's text, and the next step reads that text, so the fills must run in this order.
 */
#include "slips/SlipPickers.h"

#include "core/CodeText.h"
#include "core/PaymentCodes.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "slips/SlipControls.h"
#include "slips/SlipFormValues.h"

QList<SlipPickers::Entry> SlipPickers::receiptKinds()
{
    QList<Entry> entries;
    Statement st(m_db, QStringLiteral("SELECT KODE_ID, VALUE_ID FROM KODE_PEN ORDER BY rowid"));
    // The entry text joins code and name with "- "; code and name are also kept apart for
    // selectIndex.
    while (st.next())
        entries.append({st.text(0) + QStringLiteral("- ") + st.text(1), st.text(0), st.text(1)});
    return entries;
}

QList<SlipPickers::Entry> SlipPickers::groups(int kind)
{
    QList<Entry> entries;
    // The flag column comes from a fixed list of four names, never from input.
    Statement st(m_db, QStringLiteral("SELECT KDGROUP, NMGROUP FROM KODE_GROUP WHERE PDE = 'E' AND %1 = 1 "
                                      "ORDER BY KDGROUP ASC")
                           .arg(kindColumn(kind)));
    while (st.next())
        entries.append({st.text(0) + QStringLiteral("-  ") + st.text(1), st.text(0), st.text(1)});
    return entries;
}

QList<SlipPickers::Entry> SlipPickers::paymentCodes(const QString& group, int kind)
{
    QList<Entry> entries;
    QString sql = QStringLiteral("SELECT KDDOK, NAMADOK FROM kode_pembayaran WHERE PDE = 'E' AND KDGROUP = ?");
    // Kind 0 leaves the flag out, so codes of every kind are listed.
    if (kind > 0)
        sql += QStringLiteral(" AND %1 = 1").arg(kindColumn(kind));
    Statement st(m_db, sql + QStringLiteral(" ORDER BY rowid"));
    st.bind(1, group);
    while (st.next())
        entries.append({st.text(0) + QStringLiteral("- ") + st.text(1), st.text(0), st.text(1)});
    return entries;
}

int SlipPickers::kindNumber(const QString& receiptKindEntry)
{
    // Only the first two characters count: "03- ..." gives 3, while a start that is no number
    // gives 0 and so kind 1.
    const int k = receiptKindEntry.left(2).trimmed().toInt();
    return k >= 1 && k <= 4 ? k : 1;
}

QString SlipPickers::kindColumn(int kind)
{
    // Kind 1 and any number outside 2..4 use IMPOR.
    switch (kind) {
    case 2:
        return QStringLiteral("EKSPOR");
    case 3:
        return QStringLiteral("CUKAI");
    case 4:
        return QStringLiteral("TERTENTU");
    default:
        return QStringLiteral("IMPOR");
    }
}

int SlipPickers::selectIndex(const QList<Entry>& entries, const QString& name)
{
    // Entries match by name, never by code; with no match, or an empty name, the first entry is
    // chosen.
    if (!name.isEmpty()) {
        for (int i = 0; i < entries.size(); ++i)
            if (entries.at(i).name == name)
                return i;
    }
    // -1 on an empty list, so setEntries leaves the list's text empty.
    return entries.isEmpty() ? -1 : 0;
}

QStringList SlipPickers::texts(const QList<Entry>& entries)
{
    QStringList t;
    for (const Entry& e : entries)
        t << e.text;
    return t;
}

void SlipPickers::fillPickers(SlipFormValues& form, const QString& kindCode, const QString& paymentCode,
                              const QDate& today)
{
    form.setEntries(SlipControls::Group, {}, -1);

    QString codeName, group, groupName, kindName;
    if (!kindCode.trimmed().isEmpty() && !paymentCode.trimmed().isEmpty()) {
        // The payment code is bound as a number, the kind code as text.
        const QVariant code = paymentCode.trimmed().toLongLong();
        codeName = m_db.lookup(QStringLiteral("select NAMADOK as value_1 from kode_pembayaran where KDDOK=?"), {code});
        group = m_db.lookup(QStringLiteral("select KDGROUP as value_1 from kode_pembayaran where KDDOK=?"), {code});
        groupName = m_db.lookup(QStringLiteral("select NMGROUP as value_1 from KODE_GROUP where KDGROUP=?"), {group});
        kindName = m_db.lookup(QStringLiteral("select VALUE_ID as value_1 from KODE_PEN where KODE_ID=?"), {kindCode});
    }

    const QList<Entry> kinds = receiptKinds();
    // A slip without codes has an empty kindName, so the first receipt kind is chosen.
    form.setEntries(SlipControls::ReceiptKind, texts(kinds), selectIndex(kinds, kindName));

    // setEntries above made the receipt-kind text the chosen entry, which is what kindNumber reads
    // here.
    const QList<Entry> groupEntries = groups(kindNumber(form.text(SlipControls::ReceiptKind)));
    form.setEntries(SlipControls::Group, texts(groupEntries), selectIndex(groupEntries, groupName));

    if (group.isEmpty()) {
        // A slip without codes offers the codes of the group and kind the lists show, as a new
        // slip does: a code list of another group would contradict the group shown above it.
        fillPaymentCodesOfChosenGroup(form, today);
        return;
    }
    // Kind 0 lists every code of the group, so the slip's own code is offered even when it is not
    // flagged for the kind shown.
    const QList<Entry> codes = paymentCodes(group, 0);
    form.setEntries(SlipControls::PaymentCode, texts(codes), selectIndex(codes, codeName));
    paymentCodeChosen(form, today);
}

void SlipPickers::receiptKindChosen(SlipFormValues& form, const QDate& today)
{
    const QList<Entry> groupEntries = groups(kindNumber(form.text(SlipControls::ReceiptKind)));
    // A new kind always starts at its first group.
    form.setEntries(SlipControls::Group, texts(groupEntries), groupEntries.isEmpty() ? -1 : 0);
    fillPaymentCodesOfChosenGroup(form, today);
}

void SlipPickers::groupChosen(SlipFormValues& form, const QDate& today)
{
    fillPaymentCodesOfChosenGroup(form, today);
}

void SlipPickers::fillPaymentCodesOfChosenGroup(SlipFormValues& form, const QDate& today)
{
    // The group is found again by its name, as the list shows it.
    const QString group = m_db.lookup(QStringLiteral("select KDGROUP as value_1 from KODE_GROUP where NMGROUP=?"),
                                      {CodeText::namePart(form.text(SlipControls::Group))});
    const QList<Entry> codes = paymentCodes(group, kindNumber(form.text(SlipControls::ReceiptKind)));
    // The first code is chosen, so paymentCodeChosen below works on it.
    form.setEntries(SlipControls::PaymentCode, texts(codes), codes.isEmpty() ? -1 : 0);
    paymentCodeChosen(form, today);
}

void SlipPickers::paymentCodeChosen(SlipFormValues& form, const QDate& today)
{
    const QString code = CodeText::codePart(form.text(SlipControls::PaymentCode));
    // The group text is passed whole; fieldVisibility takes its name part for the caption.
    form.visibility = fieldVisibility(code, CodeText::codePart(form.text(SlipControls::ReceiptKind)),
                                      form.text(SlipControls::Group), form.periodicChecked());
    // A month the slip already carries stays; a code that shows the box anew proposes this month.
    if (!form.visibility.periodicMonth)
        form.setText(SlipControls::PeriodicMonth, QString());
    else if (form.text(SlipControls::PeriodicMonth).trimmed().isEmpty())
        form.setText(SlipControls::PeriodicMonth, today.toString(QStringLiteral("MM/yyyy")));
}

void SlipPickers::periodicClicked(SlipFormValues& form, bool checked, const QDate& today)
{
    form.setPeriodicChecked(checked);
    // Only payment code 99 shows the month box, whatever the check box says.
    const bool shown = checked && CodeText::codePart(form.text(SlipControls::PaymentCode)) == QLatin1String("99");
    form.visibility.periodicMonth = shown;
    // Unlike paymentCodeChosen, showing the box always writes this month over any month it held;
    // hiding it empties it.
    form.setText(SlipControls::PeriodicMonth, shown ? today.toString(QStringLiteral("MM/yyyy")) : QString());
}

FieldVisibility SlipPickers::fieldVisibility(const QString& code, const QString& kindCode, const QString& groupEntry,
                                             bool periodicChecked)
{
    const QString c = code.trimmed();
    FieldVisibility v;
    // e.g. a group entry whose name part is ABC gives the caption "Nomor ABC".
    v.documentNumberCaption = QStringLiteral("Nomor ") + CodeText::namePart(groupEntry);
    // The short-number test runs first, so it decides for any code that both tests accept.
    if (PaymentCodes::isShortNumberCode(c)) {
        v.documentNumber = true;
        v.documentDate = true;
        // Among the short-number codes, only 54 and 55 under receipt kind 03 take the long, wide
        // number box.
        const bool longExcise =
            kindCode.trimmed() == QLatin1String("03") && (c == QLatin1String("54") || c == QLatin1String("55"));
        v.documentNumberLength = longExcise ? FieldVisibility::LongNumberLength : FieldVisibility::ShortNumberLength;
        v.documentNumberWide = longExcise;
    } else if (PaymentCodes::isDocumentNumberCode(c)) {
        v.documentNumber = true;
        v.documentDate = true;
        v.documentNumberLength = FieldVisibility::LongNumberLength;
        v.documentNumberWide = true;
        v.periodicCheck = c == QLatin1String("99");
        // The month box needs both code 99 and a ticked periodic check.
        v.periodicMonth = v.periodicCheck && periodicChecked;
    } else {
        // Codes in neither list show the importer boxes instead of the document number and date.
        v.importerBoxes = true;
    }
    // Set apart from the branches, so any code can also show the instalment field.
    v.instalment = PaymentCodes::isInstalmentCode(c);
    return v;
}
