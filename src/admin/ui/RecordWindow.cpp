/*
 * The base of the reference-record windows. The constructor makes the stamp, the list and
 * "&Simpan". A subclass registers its boxes with addBox() and then calls arrange(), which lays out
 * the window, sets the tab order and connects the buttons and the list to the virtual slots
 * refill(), startNew(), save(), remove() and showRow(). startNew() and afterRemoval() empty the
 * boxes through emptyBox(), so each one gets its own limit back.
 */
#include "admin/ui/RecordWindow.h"

#include "admin/ui/CreatedStamp.h"
#include "admin/ui/ReferenceListView.h"
#include "core/Clock.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

RecordWindow::RecordWindow(Session& session, const QString& objectName, const QString& caption,
                           const QString& headingText, const QString& stampCaption, const QStringList& listColumns,
                           QWidget* parent)
    : AdminWindow(session, objectName, caption, parent), m_headingText(headingText),
      m_stamp(new CreatedStamp(stampCaption, this)), m_list(new ReferenceListView(listColumns, this)),
      m_save(button(QStringLiteral("bsimpan"), QStringLiteral("&Simpan")))
{
}

void RecordWindow::arrange(QLayout* fields, const QList<QPushButton*>& extraButtons)
{
    auto* stampColumn = new QVBoxLayout;
    stampColumn->addWidget(m_stamp);
    stampColumn->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addSpacing(24);
    top->addLayout(stampColumn);
    top->addStretch(1);

    // Only "&Simpan" is kept as a member; the other buttons live on only through their
    // connections.
    QPushButton* newButton = button(QStringLiteral("bbaru"), QStringLiteral("&Baru"));
    // Alt+H is the main window's "&Help".
    QPushButton* deleteButton = button(QStringLiteral("bhapus"), QStringLiteral("H&apus"));
    QPushButton* closeButton = button(QStringLiteral("btutup"), QStringLiteral("&Tutup"));
    auto* buttons = new QHBoxLayout;
    // On screen the order is "&Baru", "&Simpan", "H&apus", then the extra buttons, a stretch, and
    // "&Tutup" at the right.
    for (QPushButton* b : QList<QPushButton*>{newButton, m_save, deleteButton} + extraButtons)
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(m_headingText));
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(m_list, 1);

    // The boxes first, then the buttons, then the list: the window opens with the focus in its first
    // box, not on the list (which would show its first row as chosen). "&Simpan", the window's main
    // action, is the last stop before "&Tutup".
    QList<QWidget*> chain(m_boxes.begin(), m_boxes.end());
    chain << newButton << deleteButton;
    for (QPushButton* b : extraButtons)
        chain << b;
    chain << m_save << closeButton << m_list->searchBox() << m_list->view();
    // Each widget is chained to the next, giving one tab order through the whole list.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    // Boxes added after arrange() are left out of the tab chain and do not take this first focus.
    if (!m_boxes.isEmpty())
        m_boxes.first()->setFocus();

    connect(newButton, &QPushButton::clicked, this, &RecordWindow::startNew);
    connect(m_save, &QPushButton::clicked, this, &RecordWindow::save);
    connect(deleteButton, &QPushButton::clicked, this, &RecordWindow::remove);
    connect(closeButton, &QPushButton::clicked, this, &AdminWindow::closeWindow);
    // Choosing a list row hands its source row to the subclass's showRow().
    connect(m_list, &ReferenceListView::sourceRowChosen, this, &RecordWindow::showRow);
}

void RecordWindow::addBox(const QString& column, QLineEdit* box)
{
    // A column registered twice keeps the later box for focusColumn(), while both boxes stay in
    // m_boxes.
    m_boxOfColumn.insert(column, box);
    m_boxes.append(box);
}

void RecordWindow::focusColumn(const QString& column)
{
    // An unknown column gives nullptr, so nothing is focused.
    if (QLineEdit* box = m_boxOfColumn.value(column))
        box->setFocus();
}

void RecordWindow::emptyBoxes()
{
    for (QLineEdit* box : m_boxes)
        emptyBox(box);
}

void RecordWindow::startNew()
{
    emptyBoxes();
    // The maker's full name is read through Settings from the database on each "&Baru", for the
    // session's user.
    m_stamp->showNew(m_session.clock.now(), Settings(m_session.db).userFullName(m_session.userId));
    if (!m_boxes.isEmpty())
        m_boxes.first()->setFocus();
}

bool RecordWindow::confirmRemoval(const QString& key, const QString& nothingChosen, const QString& question)
{
    // An empty key means no row is shown; only the message appears, and the answer is false.
    if (key.isEmpty()) {
        m_session.prompter.message(messageTitle(), nothingChosen);
        return false;
    }
    return m_session.prompter.question(messageTitle(), question);
}

void RecordWindow::afterRemoval()
{
    emptyBoxes();
    m_stamp->clear();
    // The boxes and stamp are emptied before the list is read again, so nothing of the removed row
    // stays on screen.
    refill();
}
