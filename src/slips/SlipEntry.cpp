/*
 * Drives the slip entry form through a row set of stored slips and a map of box values, with no
 * window code. newRecord and copyField start a pending new slip held in m_newBase and flagged by
 * m_isNew, plus m_isCopy for a copy. showFields places that slip after every stored row, and Undo
 * or a successful save drops it through abandonNew. saveFields checks the reference, opens a
 * locked transaction, binds the boxes into the record, takes a counter number for a new uncopied
 * slip, checks the key, writes the row, log and audit rows, validates and commits.
 */
#include "slips/SlipEntry.h"

#include "core/AmountText.h"
#include "core/AuditTrail.h"
#include "core/Clock.h"
#include "core/Prompter.h"
#include "core/ReferenceCounter.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "slips/LevyAmounts.h"
#include "slips/SlipBinding.h"
#include "slips/SlipControls.h"
#include "slips/SlipCopier.h"
#include "slips/SlipLookups.h"
#include "slips/SlipNumbering.h"
#include "slips/SlipPickers.h"
#include "slips/SlipValidator.h"
#include "slips/SlipsLog.h"

namespace {

const QString kTitle = QStringLiteral("Pabeka");

// Returns true for an empty string too, since the loop never runs; saveFields tests for empty
// first.
bool allZeros(const QString& text)
{
    for (QChar c : text)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

// A setting read as a whole number; 0 when it is empty or not a number.
qlonglong settingNumber(Settings& settings, const QString& id)
{
    bool ok = false;
    // Surrounding spaces are ignored, so " 12 " gives 12 while "12a" gives 0.
    const qlonglong n = settings.value(id).trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

SlipEntry::SlipEntry(Session& session) : m_session(session), m_rows(session.db) {}

QString SlipEntry::emptyReferenceMessage()
{
    return QStringLiteral("Nomor SSPCP Kosong,Periksa Kembali");
}

QString SlipEntry::duplicateMessage()
{
    return QStringLiteral("Nomor dan Tanggal SSPCP sudah pernah digunakan, Periksa kembali!");
}

void SlipEntry::OpenForm(const QString& car)
{
    m_rows.open();
    // A CAR that is not found falls back to the first row rather than leaving the set
    // unpositioned.
    if (!car.isEmpty() && !m_rows.moveToCar(car))
        m_rows.first();
    if (m_rows.count() == 0)
        newRecord();
}

void SlipEntry::FromList(const QString& car)
{
    m_rows.close();
    OpenForm(car);
    showFields();
}

void SlipEntry::showFields()
{
    int position = m_rows.position();
    int count = m_rows.count();
    SlipRecord record;
    if (m_isNew) {
        // The new slip stands after every stored one until it is saved.
        position = count = m_rows.count() + 1;
        // With 5 stored slips the new one shows as 6 of 6. Its record is empty after newRecord and
        // is the prepared copy after copyField.
        record = m_newBase;
    } else {
        record = m_rows.record();
        // With no row to show, nothing of the last one stays on the form.
        if (record.isEmpty())
            SlipBinding::clearForm(m_values);
    }
    SlipBinding(m_session.db, m_session.clock).showRecord(record, m_values, position, count);
}

void SlipEntry::activated()
{
    showFields();
    m_values.setText(SlipControls::CreatedBy, Settings(m_session.db).userFullName(m_session.userId));
}

void SlipEntry::newRecord()
{
    // The flags and the empty base are set before showFields so the form shows the new position.
    // clearForm then empties the boxes, and the defaults below are written after it.
    m_isNew = true;
    m_newBase = SlipRecord();
    m_isCopy = false;
    showFields();
    SlipBinding::clearForm(m_values);

    Settings settings(m_session.db);
    const QDateTime now = m_session.clock.now();
    const QString today = now.date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString time = now.time().toString(QStringLiteral("hh:mm"));
    const QString bank = settings.value(QStringLiteral("kode_bank"));
    const QString location = settings.value(QStringLiteral("lokasi_bank"));
    m_values.setText(SlipControls::BankCode, bank);
    m_values.setText(SlipControls::BankLocation, location);
    // The search starts from the No_sspcp setting, which is 0 when it is missing or not a number,
    // and uses this bank, location and date. A result of 0 means no number is free.
    const qint64 number = SlipNumbering::firstFree(m_session.db, bank, location,
                                                   settingNumber(settings, QStringLiteral("No_sspcp")), now.date());
    if (number == 0)
        m_session.prompter.error(kTitle, SlipNumbering::exhaustedMessage());
    // With no free number the box stays empty, so saveFields refuses the slip with the
    // empty-reference message until the user types a reference.
    m_proposed = number == 0 ? QString() : SlipNumbering::reference(number);
    m_values.setText(SlipControls::Reference, m_proposed);
    m_values.setText(SlipControls::ReceiptDate, now.date().toString(QStringLiteral("dd-MM-yyyy")));
    m_values.setText(SlipControls::ReceiptTime, time);
    m_values.setText(SlipControls::levy(15), AmountText::amountDisplay(settings.value(QStringLiteral("pnbp"))));
    m_values.setText(SlipControls::DocumentDay, today);
    m_values.setText(SlipControls::DocumentDate, today);
    m_values.setText(SlipControls::DocumentTime, time);
    LevyAmounts::recomputeTotal(m_values);

    // The shown slip has no codes: the first kind and its first group are chosen; the codes
    // follow that group and kind.
    SlipPickers(m_session.db).groupChosen(m_values, now.date());
}

void SlipEntry::EditRecord()
{
    m_isEdit = true;
    showFields();
}

void SlipEntry::Undo()
{
    // The CAR is read before showFields rewrites the boxes.
    const QString car = m_values.text(SlipControls::Car);
    abandonNew();
    m_isEdit = false;
    // Back to the slip the form came from; with no slip stored the form stays empty rather than
    // starting another new one the user did not ask for.
    m_rows.close();
    m_rows.open();
    if (!car.isEmpty() && !m_rows.moveToCar(car))
        m_rows.first();
    showFields();
}

void SlipEntry::abandonNew()
{
    m_isNew = false;
    m_isCopy = false;
    m_newBase = SlipRecord();
    m_proposed.clear();
}

void SlipEntry::fail(const QString& why)
{
    qCWarning(lcSlips).noquote() << "slip not saved:" << why;
    QString text = QStringLiteral("Data SSPCP gagal disimpan, Periksa kembali!");
    // Another workstation holding the database, or a full or read-only one: the user can act on that.
    if (m_session.db.lastFailure() == Database::Failure::Locked ||
        m_session.db.lastFailure() == Database::Failure::DiskFull ||
        m_session.db.lastFailure() == Database::Failure::ReadOnly)
        text += QLatin1Char('\n') + m_session.db.lastFailureText();
    m_session.prompter.error(kTitle, text);
}

bool SlipEntry::takeReference(SlipRecord& record)
{
    Database& db = m_session.db;
    const QString shown = record.text(QStringLiteral("REF_BANK")).trimmed();
    // A reference that differs from the proposal keeps its text, including one typed after the
    // counter ran out. Only the counter setting moves on from its locked value.
    if (shown != m_proposed) {
        // A number the user typed: the slip keeps it and the counter moves on by one, as always.
        const qint64 counter = ReferenceCounter::locked(db);
        if (counter < 0 ||
            !Settings(db).setValue(QStringLiteral("No_sspcp"), QString::number(SlipNumbering::following(counter)))) {
            fail(db.lastError());
            return false;
        }
        return true;
    }
    // The proposed number may have gone to another workstation since the form showed it: the slip
    // takes the counter's number as it stands now.
    const qint64 number =
        SlipNumbering::take(db, record.text(QStringLiteral("KOD_BANK")), record.text(QStringLiteral("LOK_BANK")),
                            record.value(QStringLiteral("TAN_RB")).toDate());
    if (number < 0) {
        fail(db.lastError());
        return false;
    }
    if (number == 0) {
        m_session.prompter.error(kTitle, SlipNumbering::exhaustedMessage());
        return false;
    }
    const QString reference = SlipNumbering::reference(number);
    record.setValue(QStringLiteral("REF_BANK"), reference);
    m_values.setText(SlipControls::Reference, reference);
    // Keeping m_proposed equal to the taken number lets a retry after a failed save still treat
    // the box as untyped.
    m_proposed = reference;
    return true;
}

SlipEntry::SaveResult SlipEntry::saveFields()
{
    SaveResult result;
    Database& db = m_session.db;
    // The total is recomputed first so the total box bound into the record matches the levy boxes.
    LevyAmounts::recomputeTotal(m_values);

    const QString reference = m_values.text(SlipControls::Reference).trimmed();
    // A reference of only zeros, such as "000000", is refused like an empty one, before any
    // database work.
    if (reference.isEmpty() || allZeros(reference)) {
        m_session.prompter.error(kTitle, emptyReferenceMessage());
        result.focus = SlipControls::Reference;
        return result;
    }

    // A new slip starts from m_newBase, which is empty or the copy. An edited slip is reread from
    // the current row as stored.
    SlipRecord record = m_newBase;
    if (!m_isNew) {
        record = m_rows.record();
        if (record.isEmpty()) {
            fail(QStringLiteral("the shown slip is no longer stored"));
            return result;
        }
    }
    // The counter is read and moved with every other workstation kept out until the slip is
    // stored: the file's write lock from the start, the counter's row lock on the server.
    Transaction tx(db, Transaction::Lock::Now);
    // Every return from here up to the commit leaves without committing.
    if (!tx.ok()) {
        fail(db.lastError());
        return result;
    }
    // The box values go into the record before the reference step, which reads REF_BANK, KOD_BANK,
    // LOK_BANK and TAN_RB from it.
    SlipBinding(db, m_session.clock).saveRecord(m_values, record);
    // A copy's reference is typed by the user, not taken from the counter.
    if (m_isNew && !m_isCopy && !takeReference(record))
        return result;

    if (record.keyTakenIn(db)) {
        m_session.prompter.error(kTitle, duplicateMessage());
        result.focus = SlipControls::Reference;
        return result;
    }

    // A duplicate key can still surface when the write itself fails. It gets the duplicate
    // message, and any other error gets the general failure.
    if (!(m_isNew ? record.insertInto(db) : record.updateIn(db))) {
        // The error text is kept before keyTakenIn runs another query.
        const QString why = db.lastError();
        if (record.keyTakenIn(db)) {
            m_session.prompter.error(kTitle, duplicateMessage());
            result.focus = SlipControls::Reference;
        } else {
            fail(why);
        }
        return result;
    }

    // The slip number joins the three boxes. For example, bank 123, location 4567 and reference
    // 000042 give 1234567000042.
    const QString slipNumber = m_values.text(SlipControls::BankCode) + m_values.text(SlipControls::BankLocation) +
                               m_values.text(SlipControls::Reference);
    // An empty user id is stored as NULL. The audit row names the slip by the CAR read back from
    // the stored row.
    if (!db.exec(QStringLiteral("INSERT INTO log_sspcp (Created_date, created_by, sspcp_number) VALUES (?, ?, ?)"),
                 {m_session.clock.now(), m_session.userId.isEmpty() ? QVariant() : QVariant(m_session.userId),
                  slipNumber}) ||
        !AuditTrail::record(m_session, AuditTrail::Action::SaveSlip,
                            db.lookup(QStringLiteral("SELECT CAR FROM SSPCP WHERE rowid=?"), {record.rowid()}))) {
        fail(db.lastError());
        return result;
    }

    // Validation runs inside the transaction so the status it gives is committed with the row. Its
    // report goes to the data directory only once the commit succeeds.
    const SlipValidator::Result validation = SlipValidator(db).validate(record.rowid());
    if (!tx.commit()) {
        fail(db.lastError());
        return result;
    }
    SlipValidator::writeLastInfo(m_session.dataDir, validation.report);

    if (m_isNew)
        m_rows.noteInserted(record.rowid());
    else
        m_rows.refresh();
    // The pending state is dropped before showFields so the stored row is shown instead of the new
    // base.
    abandonNew();
    m_isEdit = false;
    showFields();

    result.saved = true;
    result.status = validation.status;
    result.report = validation.report;
    return result;
}

QString SlipEntry::getCAR() const
{
    if (m_isNew || !m_rows.onRow())
        return QString();
    return m_session.db.lookup(QStringLiteral("SELECT CAR FROM SSPCP WHERE rowid=?"), {m_rows.rowid()});
}

bool SlipEntry::hasResponse() const
{
    if (m_isNew || !m_rows.onRow())
        return false;
    // The response kind comes from the stored row, so unsaved edits in the boxes do not count.
    return ResponseHistory::isAnswer(
        m_session.db.lookup(QStringLiteral("SELECT JEN_RES FROM SSPCP WHERE rowid=?"), {m_rows.rowid()}));
}

bool SlipEntry::copyField()
{
    if (m_isNew || !m_rows.onRow())
        return false;
    SlipRecord copy = SlipCopier(m_session).copyOf(m_rows.rowid());
    if (copy.isEmpty())
        return false;
    m_isNew = true;
    // m_isCopy makes saveFields skip takeReference, so the copy's reference is saved as the box
    // shows it.
    m_isCopy = true;
    m_newBase = std::move(copy);
    showFields();
    m_session.prompter.info(kTitle, QStringLiteral("Data berhasil Di Copy"));
    return true;
}

void SlipEntry::EndRecord()
{
    m_rows.close();
}

void SlipEntry::receiptKindChosen()
{
    SlipPickers(m_session.db).receiptKindChosen(m_values, m_session.clock.today());
}

void SlipEntry::groupChosen()
{
    SlipPickers(m_session.db).groupChosen(m_values, m_session.clock.today());
}

void SlipEntry::paymentCodeChosen()
{
    SlipPickers::paymentCodeChosen(m_values, m_session.clock.today());
}

void SlipEntry::periodicClicked(bool checked)
{
    SlipPickers::periodicClicked(m_values, checked, m_session.clock.today());
}

SlipFieldRules::Outcome SlipEntry::fieldChanged(const QString& control, const QString& text, int caret)
{
    const SlipFieldRules::Outcome outcome = SlipFieldRules::changed(control, text, caret);
    // The filtered text is stored so values() matches the box. The office lookup then runs on
    // every change of the office code.
    m_values.setText(control, outcome.text);
    if (control == SlipControls::Office)
        SlipLookups(m_session.db).officeLookup(m_values);
    return outcome;
}

SlipFieldRules::Outcome SlipEntry::fieldEntered(const QString& control, const QString& text)
{
    const SlipFieldRules::Outcome outcome = SlipFieldRules::entered(control, text);
    m_values.setText(control, outcome.text);
    return outcome;
}

SlipFieldRules::Outcome SlipEntry::fieldLeft(const QString& control, const QString& text)
{
    SlipFieldRules::Outcome outcome = SlipFieldRules::left(control, text);
    m_values.setText(control, outcome.text);
    // A refused entry keeps the text it was left with and skips every lookup and total below.
    if (!outcome.accepted) {
        m_session.prompter.message(kTitle, outcome.message);
        return outcome;
    }
    // A levy box updates the amounts for its line. The taxpayer lookup may rewrite the NPWP box,
    // so the returned text is taken back from values().
    if (const int line = SlipControls::levyLine(control); line > 0) {
        LevyAmounts::levyLeft(m_values, line);
    } else if (control == SlipControls::Office) {
        SlipLookups(m_session.db).officeLookup(m_values);
    } else if (control == SlipControls::PayerNpwp) {
        SlipLookups(m_session.db).payerLookup(m_values);
        outcome.text = m_values.text(control);
    }
    return outcome;
}

void SlipEntry::recomputeTotal()
{
    LevyAmounts::recomputeTotal(m_values);
}

QList<ResponseHistory::Row> SlipEntry::responseHistory()
{
    // The key is built from the four boxes as they are shown, not from the stored row.
    return ResponseHistory(m_session.db)
        .rows(ResponseHistory::reference(
            m_values.text(SlipControls::BankCode), m_values.text(SlipControls::BankLocation),
            m_values.text(SlipControls::Reference), m_values.text(SlipControls::ReceiptDate)));
}
