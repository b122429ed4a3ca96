/*
 * Shows the connection log as a one-column list of send dates beside a read-only report pane, and
 * deletes the entry whose report is on screen. refresh keys each row by "r" plus the entry's id;
 * showSelected looks that entry up again and fills the report and the hidden id field. deleteShown
 * acts only on that id, so what is removed is the report the user read.
 */
#include "comm/ui/ConnectionLogTab.h"

#include "comm/ConnectionLog.h"
#include "comm/ui/CommWidgets.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "widgets/CheckBoxList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("Pabeka");
// showSelected strips this prefix by its length, so the row keys and that strip must stay in step.
const QString kKeyPrefix = QStringLiteral("r");
} // namespace

ConnectionLogTab::ConnectionLogTab(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_list(new CheckBoxList(this)), m_report(new QPlainTextEdit(this)),
      m_shownId(new QLineEdit(this))
{
    m_list->setObjectName(QStringLiteral("lsLog"));
    m_list->setColumns({QStringLiteral("Tanggal")});
    // Newest first as read; the date column would sort by day only, so the heading stays put.
    m_list->view()->header()->setSectionsClickable(false);
    m_list->selectAllButton()->hide();
    m_list->unselectAllButton()->hide();
    m_list->counterLabel()->hide();

    m_report->setObjectName(QStringLiteral("txtKomun"));
    m_report->setReadOnly(true);
    m_report->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_report->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_shownId->setObjectName(QStringLiteral("Text1"));
    // Text1 is never shown; it only keeps the id of the report on screen for deleteShown and
    // shownId.
    m_shownId->hide();

    // Alt+H is the main window's "&Help".
    auto* remove = CommWidgets::commandButton(QStringLiteral("cmdHapusLog"), QStringLiteral("Hapus &Log"), this);

    auto* panes = new QHBoxLayout;
    panes->addWidget(m_list, 1);
    panes->addWidget(m_report, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(remove);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addLayout(buttons);

    connect(m_list->view(), &QTreeView::clicked, this, &ConnectionLogTab::showSelected);
    connect(m_list->view(), &QTreeView::activated, this, &ConnectionLogTab::showSelected);
    connect(remove, &QPushButton::clicked, this, &ConnectionLogTab::deleteShown);
}

QString ConnectionLogTab::reportText() const
{
    return m_report->toPlainText();
}

QString ConnectionLogTab::shownId() const
{
    return m_shownId->text();
}

void ConnectionLogTab::refresh()
{
    QList<CheckBoxListModel::Row> rows;
    for (const ConnectionLog::Entry& e : ConnectionLog(m_session.db).entries())
        rows.append({kKeyPrefix + e.id, {ConnectionLog::displayDate(e.sendDate)}, false});
    m_list->setRows(rows);
    m_list->fitColumns();
}

void ConnectionLogTab::reload()
{
    refresh();
    // Clearing after the refresh keeps no report on screen whose entry the new list may no longer
    // hold.
    clearShown();
}

void ConnectionLogTab::clearShown()
{
    m_report->clear();
    m_shownId->clear();
}

void ConnectionLogTab::showSelected()
{
    // The tick arms the list: without one a click shows nothing.
    if (m_list->checkedCount() == 0)
        return;
    const QString key = m_list->currentKey();
    if (key.isEmpty())
        return;
    const std::optional<ConnectionLog::Entry> entry = ConnectionLog(m_session.db).entry(key.mid(kKeyPrefix.size()));
    // The entry is read again from the database, so one deleted since the refresh shows nothing.
    if (!entry)
        return;
    // CRLF becomes a single newline for the pane; the stored report is left as it is.
    m_report->setPlainText(QString(entry->report).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    m_shownId->setText(entry->id);
}

void ConnectionLogTab::deleteShown()
{
    const QString id = m_shownId->text().trimmed();
    if (id.isEmpty()) {
        m_session.prompter.message(kTitle, QStringLiteral("Harap memilih data yang akan dihapus"));
        return;
    }
    if (!m_session.prompter.question(kTitle, QStringLiteral("Apakah Anda Yakin Untuk Menghapus data ?")))
        return;
    // A failed removal shows the log's own message, and the list is reloaded either way.
    if (const Outcome removed = ConnectionLog(m_session.db).remove(id); !removed)
        m_session.prompter.message(kTitle, removed.message);
    // The deleted entry is no longer shown, so a second press cannot aim at it.
    reload();
}
