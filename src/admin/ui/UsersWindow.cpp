/*
 * Lists the active users from UserAccounts in a sortable tree view and edits one user at a time in
 * the boxes above it. m_editedId ties the boxes to a user: showRow() sets it from a picked row,
 * baru() empties it, and simpan() sets it to the id just saved. simpan() sends it with the box
 * texts in a UserEdit, where an empty id becomes 0. tampilkan() rebuilds the whole model and
 * reapplies the heading sort; rowOfUser() and selectUser() then find a user through the numeric id
 * stored in the first column. forgetPasswords() empties the password boxes after a pick, a save, a
 * close and a hide.
 */
#include "admin/ui/UsersWindow.h"

#include "admin/UserAccounts.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "widgets/ChildWindow.h"
#include "widgets/FocusColours.h"
#include "widgets/PasswordStyle.h"
#include "widgets/WindowHeading.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
const QString title = QStringLiteral("Pabeka");

// The column order matches the heading labels set in the constructor. The ColId cell's
// Qt::UserRole data holds the numeric id that rowOfUser() and hapus() read.
enum Column { ColId, ColUser, ColPassword, ColFullName, ColDivision, ColCreated };

// Every text box shares the limit UserAccounts::maxLength.
QLineEdit* box(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(UserAccounts::maxLength);
    return edit;
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// A cell with its text and the value a heading click sorts by.
QStandardItem* cell(const QString& text, const QVariant& sortKey)
{
    // The model's sort role is Qt::UserRole, so a heading click sorts by this key and not by the
    // text shown.
    auto* item = new QStandardItem(text);
    item->setData(sortKey, Qt::UserRole);
    return item;
}

// Stored year-first text is shown day first; text that does not parse in that format is shown
// unchanged.
QString dayFirst(const QString& stored)
{
    const QDateTime when = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return when.isValid() ? when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : stored;
}
} // namespace

UsersWindow::UsersWindow(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_accounts(std::make_unique<UserAccounts>(session))
{
    setObjectName(QStringLiteral("Fuser_list"));
    setWindowTitle(QStringLiteral("Pengguna"));

    auto* heading = makeWindowHeading(QStringLiteral("Pengguna"), this);

    m_user = box(QStringLiteral("tuser"), this);
    m_password = box(QStringLiteral("tpassw"), this);
    PasswordStyle::mask(m_password);
    m_passwordAgain = box(QStringLiteral("tpassw2"), this);
    PasswordStyle::mask(m_passwordAgain);
    m_fullName = box(QStringLiteral("tf_name"), this);
    m_division = new QComboBox(this);
    m_division->setObjectName(QStringLiteral("tdiv"));
    // The editable combo lets a division be typed that is not in the list, and NoInsert keeps
    // typed text out of the items. Index -1 starts the box blank.
    m_division->setEditable(true);
    m_division->setInsertPolicy(QComboBox::NoInsert);
    m_division->addItems(UserAccounts::divisions());
    m_division->setCurrentIndex(-1);

    auto* fields = new QGridLayout;
    const QList<QPair<QString, QWidget*>> rows{{QStringLiteral("Username"), m_user},
                                               {QStringLiteral("Password"), m_password},
                                               {QStringLiteral("Ulangi Password"), m_passwordAgain},
                                               {QStringLiteral("Full name"), m_fullName},
                                               {QStringLiteral("Division"), m_division}};
    for (int r = 0; r < rows.size(); ++r) {
        auto* caption = new QLabel(rows[r].first, this);
        caption->setBuddy(rows[r].second);
        fields->addWidget(caption, r, 0);
        fields->addWidget(rows[r].second, r, 1);
    }
    fields->setColumnStretch(1, 1);

    auto* tampilkanButton = button(QStringLiteral("Tam&pilkan"), QStringLiteral("cmdTampilkan"), this);
    auto* baruButton = button(QStringLiteral("&Baru"), QStringLiteral("cmdBaru"), this);
    // Alt+H is the main window's "&Help".
    auto* hapusButton = button(QStringLiteral("H&apus"), QStringLiteral("cmdHapus"), this);
    auto* simpanButton = button(QStringLiteral("&Simpan"), QStringLiteral("cmdSimpan"), this);
    auto* tutupButton = button(QStringLiteral("&Tutup"), QStringLiteral("cmdTutup"), this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {tampilkanButton, baruButton, hapusButton, simpanButton, tutupButton})
        buttons->addWidget(b);
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addSpacing(16);
    top->addLayout(buttons);

    m_model = new QStandardItemModel(0, 6, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("ID User"), QStringLiteral("Username"),
                                        QStringLiteral("Password"), QStringLiteral("Nama Lengkap"),
                                        QStringLiteral("Bagian"), QStringLiteral("Tgl Pembuatan")});
    // Sorts by the keys that cell() stores instead of by the display text.
    m_model->setSortRole(Qt::UserRole);
    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("lstUser"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setAlternatingRowColors(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With no sort section, enabling sorting leaves rows in the order activeUsers() returns them
    // until a heading is clicked.
    m_list->header()->setSortIndicator(-1, Qt::AscendingOrder);
    m_list->setSortingEnabled(true);
    m_list->header()->setStretchLastSection(true);
    m_list->setMinimumHeight(220);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(heading);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    setMinimumWidth(760);

    connect(tampilkanButton, &QPushButton::clicked, this, &UsersWindow::tampilkan);
    connect(baruButton, &QPushButton::clicked, this, &UsersWindow::baru);
    connect(hapusButton, &QPushButton::clicked, this, &UsersWindow::hapus);
    connect(simpanButton, &QPushButton::clicked, this, &UsersWindow::simpan);
    connect(tutupButton, &QPushButton::clicked, this, &UsersWindow::tutup);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &UsersWindow::tutup);
    // The keyboard moves the current row and the click handler covers a click on the row that is
    // already current, which emits no currentRowChanged.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showRow(current.row()); });
    connect(m_list, &QTreeView::clicked, this, [this](const QModelIndex& index) { showRow(index.row()); });

    auto* colours = new FocusColours(this);
    colours->watchChildren(this, FocusColours::LeaveColour::White);
    // Focusing the window puts the cursor in the user name box.
    setFocusProxy(m_user);

    tampilkan();
}

// Defined here, where UserAccounts is complete, because std::unique_ptr needs the full type to
// delete it.
UsersWindow::~UsersWindow() = default;

void UsersWindow::tampilkan()
{
    // Signals are blocked because removing rows moves the current index, and currentRowChanged
    // would otherwise run showRow() and overwrite the boxes.
    m_list->selectionModel()->blockSignals(true);
    m_model->removeRows(0, m_model->rowCount());
    for (const UserRecord& u : m_accounts->activeUsers()) {
        // The stored value is a hash; its length says nothing about the password, so every
        // password shows as the same mask.
        const QString mask = u.hasPassword ? QStringLiteral("********") : QString();
        // The id sorts as a number, the names and division sort in lower case so letter case does
        // not matter, and the created date sorts by its stored year-first text, which orders it in
        // time.
        m_model->appendRow({cell(QString::number(u.id), u.id), cell(u.userName, u.userName.toLower()), cell(mask, mask),
                            cell(u.fullName, u.fullName.toLower()), cell(u.division, u.division.toLower()),
                            cell(dayFirst(u.createdDate), u.createdDate)});
    }
    m_list->selectionModel()->blockSignals(false);
    // Appended rows land at the end, so the sort chosen in the heading is applied again by hand.
    if (const int sorted = m_list->header()->sortIndicatorSection(); sorted >= 0)
        m_model->sort(sorted, m_list->header()->sortIndicatorOrder());
    // The last column is skipped because it stretches to fill the view.
    for (int c = 0; c < m_model->columnCount() - 1; ++c)
        m_list->resizeColumnToContents(c);
}

int UsersWindow::rowOfUser(qint64 id) const
{
    // Scans the rows in their current sorted order, so the result is a display row.
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->item(r, ColId)->data(Qt::UserRole).toLongLong() == id)
            return r;
    return -1;
}

void UsersWindow::showRow(int row)
{
    // Ignores rows outside the model, such as -1 from a cleared current index.
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_editedId = m_model->item(row, ColId)->text();
    m_user->setText(m_model->item(row, ColUser)->text());
    m_fullName->setText(m_model->item(row, ColFullName)->text());
    // setCurrentText on an editable combo shows the text even when it is not one of the items.
    m_division->setCurrentText(m_model->item(row, ColDivision)->text());
    forgetPasswords();
}

void UsersWindow::forgetPasswords()
{
    // setText("") also drops the boxes' undo history, which would otherwise still hold the text.
    m_password->setText(QString());
    m_passwordAgain->setText(QString());
    // The hint appears only while an existing user is being edited, because only then do empty
    // boxes keep the stored password.
    const QString hint = m_editedId.isEmpty() ? QString() : QStringLiteral("(tidak diubah)");
    m_password->setPlaceholderText(hint);
    m_passwordAgain->setPlaceholderText(hint);
}

void UsersWindow::baru()
{
    // The user picked before is let go of too: a later "&Hapus" has nobody to delete.
    m_list->selectionModel()->blockSignals(true);
    // Blocked so that clearing the selection does not run showRow() and refill the boxes.
    m_list->selectionModel()->clear();
    m_list->selectionModel()->blockSignals(false);
    m_editedId.clear();
    m_user->clear();
    m_fullName->clear();
    m_division->setCurrentIndex(-1);
    // Index -1 alone may leave typed text in the editable combo, so the edit text is emptied as
    // well.
    m_division->setEditText(QString());
    forgetPasswords();
    m_user->setFocus();
}

void UsersWindow::simpan()
{
    UserEdit edit;
    // An empty m_editedId converts to 0, which save() receives as the id for a new user.
    edit.id = m_editedId.toLongLong();
    edit.userName = m_user->text();
    edit.password = m_password->text();
    edit.passwordAgain = m_passwordAgain->text();
    edit.fullName = m_fullName->text();
    edit.division = m_division->currentText();
    qint64 savedId = 0;
    const Outcome saved = m_accounts->save(edit, &savedId);
    if (saved) {
        // Further changes go to the user just saved, not to yet another new one.
        m_editedId = QString::number(savedId);
        // After a save the typed division is replaced by UserAccounts' canonical form of it.
        m_division->setCurrentText(UserAccounts::canonicalDivision(m_division->currentText()));
    }
    // Passwords are dropped and the outcome message is shown whether the save succeeded or not.
    forgetPasswords();
    info(saved.message);
    // The list is re-read and the saved user is selected with signals blocked, so the boxes keep
    // what simpan() left in them.
    tampilkan();
    if (saved)
        selectUser(savedId);
}

void UsersWindow::hapus()
{
    const QModelIndex current = m_list->selectionModel()->currentIndex();
    // A current index alone is not enough: baru() clears the selection, and the row must also be
    // selected.
    if (!current.isValid() || !m_list->selectionModel()->isRowSelected(current.row(), {})) {
        info(QStringLiteral("Harap Memilih User Yang Akan Dihapus Terlebih Dahulu"));
        return;
    }
    // The id comes from the selected row, not from m_editedId, so the row the user sees is the one
    // that goes.
    const qint64 id = m_model->item(current.row(), ColId)->data(Qt::UserRole).toLongLong();
    const std::optional<UserRecord> stored = m_accounts->activeUser(id);
    // The question names the user who goes: the selected one, whatever has been typed over the
    // box since.
    const QString userName = stored && !m_user->text().isEmpty() ? stored->userName : m_user->text();
    // The stored division decides as well as the box: changing the box must not unlock the delete.
    if (UserAccounts::isAdministrator(m_division->currentText()) ||
        (stored && UserAccounts::isAdministrator(stored->division))) {
        info(UserAccounts::cannotDeleteMessage(userName));
        return;
    }
    // An empty user name box always leads here, whether or not a stored user was found.
    if (userName.isEmpty()) {
        m_session.prompter.message(title, QStringLiteral("Harap Anda Memilih Terlebih Dahulu User Yang Akan Dihapus"));
        return;
    }
    // Answering no leaves everything unchanged.
    if (!m_session.prompter.question(title, QStringLiteral("Apakah Anda Yakin Untuk Menghapus User ") + userName +
                                                QStringLiteral(" ?")))
        return;
    // A failed deactivation is reported; either way the boxes are reset and the list is re-read.
    if (const Outcome removed = m_accounts->deactivate(id); !removed)
        info(removed.message);
    // baru() runs first, so the removed user's id is no longer held when the list is rebuilt.
    baru();
    tampilkan();
}

void UsersWindow::tutup()
{
    forgetPasswords();
    ChildWindow::close(this);
}

void UsersWindow::hideEvent(QHideEvent* event)
{
    // Closing also hides the window, so passwords are dropped here as well as in tutup().
    forgetPasswords();
    QWidget::hideEvent(event);
}

void UsersWindow::selectUser(qint64 id)
{
    const int row = rowOfUser(id);
    if (row < 0)
        return;
    m_list->selectionModel()->blockSignals(true);
    // Setting the current index also selects the row; blocked signals keep showRow() from running.
    m_list->setCurrentIndex(m_model->index(row, ColId));
    m_list->selectionModel()->blockSignals(false);
}

void UsersWindow::info(const QString& text)
{
    m_session.prompter.info(title, text);
}
