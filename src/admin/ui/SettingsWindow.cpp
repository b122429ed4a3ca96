/*
 * Builds one line edit for each BranchSettings field, places it in one of two group boxes, fills
 * the boxes from the stored settings and saves them back. The constructor shapes each box from its
 * field description (length limit, validator, width, and a browse button for folder fields) and
 * files it under the setting key in m_boxes; box() and every other method reach the boxes only
 * through that key. fill() records the loaded values in m_shown and makes a box read-only wherever
 * BranchSettings::locked says so. simpan() collects every box's text and passes it, with m_shown,
 * to BranchSettings::save. A refusal is reported and the window stays open; a successful save
 * emits saved() and closes through ChildWindow.
 */
#include "admin/ui/SettingsWindow.h"

#include "admin/BranchSettings.h"
#include "core/CodeText.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "widgets/ChildWindow.h"
#include "widgets/FocusColours.h"
#include "widgets/WindowHeading.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using Kind = SettingField::Kind;

// These keys are looked up in m_boxes, so they must match keys that BranchSettings::fields()
// yields; box() returns a null pointer for a key it does not hold.
const QString folderKey = QStringLiteral("Direktori ENVOX");
const QString counterKey = QStringLiteral("No_sspcp");

// The two groups of the window: the translator's two settings, then the bank's.
bool inTranslatorGroup(const SettingField& field)
{
    // Only these two keys go into the translator group; every other field, including any field
    // added later, lands in the bank group.
    return field.key == folderKey || field.key == QLatin1String("Nama Network");
}

// The validator is parented to the edit, so it is deleted with it. Kinds not listed get no
// validator and accept any text up to maxLength. For example, BankKind accepts "" or one digit
// from 1 to 5, so neither "6" nor "12" can be typed.
const QValidator* validatorFor(Kind kind, QObject* parent)
{
    switch (kind) {
    case Kind::Amount:
    case Kind::Counter:
        return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), parent);
    case Kind::BankKind:
        return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-5]?")), parent);
    default:
        return nullptr;
    }
}
} // namespace

// The browse button's tooltip and the folder dialog's caption share this text.
QString SettingsWindow::chooseFolderCaption()
{
    return QStringLiteral("Pilih Direktori ENVOX");
}

SettingsWindow::SettingsWindow(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("fpreference_envox"));
    setWindowTitle(QStringLiteral("Preferences"));

    auto* heading = makeWindowHeading(QStringLiteral("Setting"), this);

    auto* translatorGroup = new QGroupBox(QStringLiteral("Seting ENVOX"), this);
    auto* translatorForm = new QFormLayout(translatorGroup);
    auto* bankGroup = new QGroupBox(QStringLiteral("Seting Informasi Bank"), this);
    auto* bankForm = new QFormLayout(bankGroup);
    // Boxes are built in the order of BranchSettings::fields(), which is also their row order
    // within each group's form.
    for (const SettingField& f : BranchSettings::fields()) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(f.control);
        // A maxLength of 0 or less leaves QLineEdit's default limit in place.
        if (f.maxLength > 0)
            edit->setMaxLength(f.maxLength);
        if (const QValidator* v = validatorFor(f.kind, edit))
            edit->setValidator(v);
        m_boxes.insert(f.key, edit);
        connect(edit, &QLineEdit::returnPressed, this, &SettingsWindow::simpan);
        // field is what the form row shows: the edit alone or, for a folder field, a container
        // holding the edit and its browse button.
        QWidget* field = edit;
        if (f.kind == Kind::Folder) {
            auto* browse = new QToolButton(this);
            browse->setObjectName(QStringLiteral("cmdBrowse"));
            browse->setText(QStringLiteral("..."));
            browse->setToolTip(chooseFolderCaption());
            connect(browse, &QToolButton::clicked, this, &SettingsWindow::browseFolder);
            field = new QWidget(this);
            auto* row = new QHBoxLayout(field);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(edit, 1);
            row->addWidget(browse);
        } else if (f.maxLength > 0 && f.maxLength <= 6) {
            // A short box is narrowed to maxLength + 4 widths of 'W'; for example, maxLength 6
            // gives ten. Boxes with no limit, or a limit above 6, keep the form's width.
            edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('W')) * (f.maxLength + 4));
        }
        (inTranslatorGroup(f) ? translatorForm : bankForm)->addRow(f.caption, field);
    }
    // editingFinished fires both on leaving the box and on Return, so the counter is padded in
    // both cases.
    connect(box(counterKey), &QLineEdit::editingFinished, this, &SettingsWindow::padCounter);

    auto* simpanButton = new QPushButton(QStringLiteral("&Simpan"), this);
    simpanButton->setObjectName(QStringLiteral("cmdSimpan"));
    simpanButton->setDefault(true);
    auto* tutupButton = new QPushButton(QStringLiteral("&Tutup"), this);
    tutupButton->setObjectName(QStringLiteral("cmdTutup"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(simpanButton);
    buttons->addWidget(tutupButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->setSpacing(8);
    layout->addWidget(heading);
    layout->addWidget(translatorGroup);
    layout->addWidget(bankGroup);
    layout->addLayout(buttons);
    setMinimumWidth(560);

    connect(simpanButton, &QPushButton::clicked, this, &SettingsWindow::simpan);
    connect(tutupButton, &QPushButton::clicked, this, &SettingsWindow::tutup);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &SettingsWindow::tutup);

    auto* colours = new FocusColours(this);
    colours->watchChildren(this, FocusColours::LeaveColour::Grey);
    // fill() needs every box to be in m_boxes already, so it runs only after the loop above.
    fill();
    // Set before the window shows: the frame around it gives the focus back to this box.
    box(QStringLiteral("Nama Network"))->setFocus();
}

void SettingsWindow::fill()
{
    // The values as loaded are kept so that simpan() can hand save() what was shown alongside what
    // was edited.
    m_shown = BranchSettings(m_session).values();
    for (const SettingField& f : BranchSettings::fields()) {
        QLineEdit* edit = box(f.key);
        const QString value = m_shown.value(f.key);
        edit->setText(value);
        // Cursor at 0, so a value longer than the box shows its beginning rather than its end.
        edit->setCursorPosition(0);
        // Whether a box is locked depends on both the field and the value loaded into it, so the
        // same field can be editable when empty and locked once it is filled.
        const bool locked = BranchSettings::locked(f, value);
        edit->setReadOnly(locked);
        // A locked box is skipped by Tab and shows its text greyed; it can still be clicked to
        // read or copy the text.
        edit->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
        QPalette text = edit->palette();
        text.setColor(QPalette::Text, locked ? QColor(105, 105, 105) : QColor(Qt::black));
        edit->setPalette(text);
        edit->setToolTip(locked ? QStringLiteral("Sudah diisi, tidak dapat diubah") : QString());
    }
}

void SettingsWindow::padCounter()
{
    QLineEdit* counter = box(counterKey);
    // An empty counter stays empty rather than becoming zeros; "42" becomes "000042".
    if (!counter->text().isEmpty())
        counter->setText(CodeText::zeroPadAtLeast(counter->text(), 6));
}

void SettingsWindow::browseFolder()
{
    QLineEdit* folder = box(folderKey);
    // The dialog opens at the folder already in the box and uses Qt's own dialog instead of the
    // platform's. Cancelling returns an empty string, and the box then keeps its text.
    const QString chosen = QFileDialog::getExistingDirectory(
        this, chooseFolderCaption(), folder->text(), QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (!chosen.isEmpty())
        folder->setText(QDir::toNativeSeparators(chosen));
}

void SettingsWindow::simpan()
{
    // The counter pads when it is left; Enter saves without leaving it.
    padCounter();
    // Every box's text is sent, including the read-only ones.
    QHash<QString, QString> values;
    for (const SettingField& f : BranchSettings::fields())
        values.insert(f.key, box(f.key)->text());
    const Outcome outcome = BranchSettings(m_session).save(values, m_shown);
    if (!outcome) {
        // A missing translator is shown as an error under the session's title, and any other
        // refusal as a warning. Either way the function returns before closing, so the boxes keep
        // what was typed.
        if (outcome.code == BranchSettings::translatorMissing)
            m_session.prompter.error(m_session.messageTitle, outcome.message);
        else
            m_session.prompter.warning(QStringLiteral("Pabeka"), outcome.message);
        return;
    }
    box(folderKey)->setText(values.value(folderKey));
    // saved() is emitted before the window closes.
    emit saved();
    tutup();
}

void SettingsWindow::tutup()
{
    ChildWindow::close(this);
}
