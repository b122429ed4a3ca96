/*
 * Builds the sent-slips tab and handles its two actions. The list gets an extra "Hasil" column
 * after the slip columns. resendChecked hands the ticked keys to Resend over a SlipRoad. Its
 * progress callback turns busy on at the first call, updates the progress label and forwards the
 * counts. After the resend it reloads the list, writes each failed slip's message into the result
 * column and shows a summary. An event filter on the list's view and viewport turns a double click
 * or Enter into printSelected, which checks the current row before asking for its response report.
 */
#include "comm/ui/SentSlipsTab.h"

#include "comm/CommunicationLists.h"
#include "comm/Resend.h"
#include "comm/SlipRoad.h"
#include "comm/ui/CommWidgets.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "widgets/CheckBoxList.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// The title of every message box this tab shows.
const QString kTitle = QStringLiteral("Pabeka");

// What the "Respon" cell says of a slip that has no response yet: nothing, or the kind "000".
bool hasResponse(const QString& responseCell)
{
    // A blank cell, or one starting "Belum Ada" in any case, counts as no response. "  belum ada
    // respon" gives false, and any other text gives true.
    const QString text = responseCell.trimmed();
    return !text.isEmpty() && !text.startsWith(QLatin1String("Belum Ada"), Qt::CaseInsensitive);
}
} // namespace

// Slip columns are numbered 0 to N-1, so the count N is the index of the column just after them.
// With 5 slip columns, "Hasil" is column 5.
int SentSlipsTab::resultColumn()
{
    return int(SlipListing::columns().size());
}

SentSlipsTab::SentSlipsTab(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session),
      m_list(CommWidgets::slipList(QStringLiteral("ListView2"), {QStringLiteral("Hasil")}, this)),
      m_count(new QLabel(CommWidgets::documentCount(0), this)), m_progress(new QLabel(this))
{
    // The list's own select and unselect buttons get object names of their own.
    m_list->selectAllButton()->setObjectName(QStringLiteral("Command3"));
    m_list->unselectAllButton()->setObjectName(QStringLiteral("Command1"));
    m_list->setCounterPrefix(QStringLiteral("Dipilih : "));
    m_count->setObjectName(QStringLiteral("Label2"));
    m_progress->setObjectName(QStringLiteral("lblResend"));
    auto* refresh = CommWidgets::commandButton(QStringLiteral("refreshSts"), QStringLiteral("&Refresh"), this);
    // "&Refresh" beside it has the R.
    auto* resend = CommWidgets::commandButton(QStringLiteral("reSend"), QStringLiteral("Re&send"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_count);
    buttons->addSpacing(24);
    buttons->addWidget(m_progress);
    buttons->addStretch(1);
    buttons->addWidget(refresh);
    buttons->addWidget(resend);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(refresh, &QPushButton::clicked, this, &SentSlipsTab::refresh);
    connect(resend, &QPushButton::clicked, this, &SentSlipsTab::resendChecked);
    // Mouse double clicks reach the viewport and key presses reach the view itself, so the filter
    // is installed on both. eventFilter tells them apart by `watched`.
    m_list->view()->viewport()->installEventFilter(this);
    m_list->view()->installEventFilter(this);
}

void SentSlipsTab::refresh()
{
    m_count->setText(CommWidgets::documentCount(CommWidgets::reload(m_list, m_session.db, CommunicationLists::sent())));
}

void SentSlipsTab::resendChecked()
{
    SlipRoad road(m_session);
    Resend resend(road);
    bool running = false;
    // The keys are taken before the resend, because the refresh below reloads the list and its
    // ticks.
    const QStringList cars = m_list->checkedKeys();
    const std::optional<QList<Resend::SlipResult>> results = resend.resendChecked(cars, [&](int done, int total) {
        if (!running) {
            running = true;
            emit busyChanged(true);
        }
        m_progress->setText(QStringLiteral("Kirim ulang: %1 dari %2 SSPCP").arg(done).arg(total));
        emit resendProgressed(done, total);
    });
    // Busy is cleared only if the callback set it.
    if (running)
        emit busyChanged(false);
    // With no result list the tab neither reloads nor reports, and the progress label keeps its
    // last text.
    if (!results)
        return;
    // The reload comes before the result cells are written, since a reload would replace them.
    refresh();
    // A slip that could not be rebuilt is still listed: its row says why.
    for (const Resend::SlipResult& r : *results)
        if (!r.outcome.ok)
            m_list->setCellText(m_list->rowOfKey(r.car), resultColumn(), r.outcome.message);
    // One message sums up every slip, failed or not.
    m_session.prompter.info(kTitle, Resend::resultText(*results));
}

void SentSlipsTab::printSelected()
{
    // A negative row means no current row.
    const int row = m_list->currentRow();
    if (m_list->rowCount() == 0 || row < 0) {
        m_session.prompter.info(kTitle, QStringLiteral("Pilih data terlebihdahulu"));
        return;
    }
    const QString car = m_list->key(row);
    // A row without a key, or whose "Respon" cell says none, gets a message instead of a report.
    if (car.isEmpty() || !hasResponse(m_list->cellText(row, SlipListing::Response))) {
        m_session.prompter.info(kTitle, QStringLiteral("Respon tidak ada "));
        return;
    }
    emit responseReportRequested(car);
}

bool SentSlipsTab::eventFilter(QObject* watched, QEvent* event)
{
    // A double click anywhere in the list, also below its last row, asks for the report; so do
    // Enter and Return on the selected row.
    if (watched == m_list->view()->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        printSelected();
        // Returning true keeps the view's own double-click handling from running as well.
        return true;
    }
    if (watched == m_list->view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            printSelected();
            return true;
        }
    }
    // Every other event takes its normal path.
    return QWidget::eventFilter(watched, event);
}
