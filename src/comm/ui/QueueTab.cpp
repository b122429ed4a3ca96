/*
 * Builds the queue tab and runs a communication from it. The constructor lays out the queue list,
 * a count label, the Refresh and start buttons, and a tree view over a StatusLineModel.
 * startCommunication makes a CommunicationRun on the session and feeds each status line it reports
 * into that model; the first line also clears the old outcome and signals busy. When start()
 * returns, the outcome label is set if the run started, the queue is read again, and busy is
 * cleared only if it was set. refresh reloads the list from the database and shows its count.
 */
#include "comm/ui/QueueTab.h"

#include "comm/CommunicationLists.h"
#include "comm/CommunicationRun.h"
#include "comm/ui/CommWidgets.h"
#include "comm/ui/StatusLineModel.h"
#include "core/Session.h"
#include "widgets/CheckBoxList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// When ok() holds, the text gives the number of stored responses, or 0 when no response file was
// found. Otherwise it is a failed send or a send that went through with problems. The note about
// the unsaved connection log is added after any of the three.
QString outcomeText(const CommunicationRun::Result& r)
{
    QString text;
    if (r.ok())
        text =
            QStringLiteral("Komunikasi selesai, respon diterima: %1").arg(r.responseFileFound ? r.responses.stored : 0);
    else if (!r.sendSucceeded)
        text = QStringLiteral("Proses Komunikasi Data gagal, rinciannya ada di Log Koneksi");
    else
        text = QStringLiteral("Komunikasi selesai dengan masalah, rinciannya ada di Log Koneksi");
    if (!r.logRecorded)
        text += QStringLiteral(" (log koneksi tidak tersimpan)");
    return text;
}
} // namespace

QueueTab::QueueTab(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_list(CommWidgets::slipList(QStringLiteral("lsspcp_edifact"), {}, this)),
      m_count(new QLabel(this)), m_status(new StatusLineModel(this)), m_statusView(new QTreeView(this)),
      m_outcome(new QLabel(this))
{
    // Rows of the queue carry no tick boxes: the list only shows what is waiting.
    m_list->setCheckable(false);
    m_count->setObjectName(QStringLiteral("lblJumlahAntrian"));
    auto* refresh = CommWidgets::commandButton(QStringLiteral("brefresh"), QStringLiteral("&Refresh"), this);
    auto* start =
        CommWidgets::commandButton(QStringLiteral("cmdKomunikasi"), QStringLiteral("&Mulai Komunikasi"), this);

    auto* statusLabel = new QLabel(QStringLiteral("Status Koneksi :"), this);
    statusLabel->setObjectName(QStringLiteral("Label1"));
    m_statusView->setObjectName(QStringLiteral("lstatus"));
    m_statusView->setModel(m_status);
    m_statusView->setRootIsDecorated(false);
    m_statusView->setUniformRowHeights(true);
    m_statusView->setSelectionMode(QAbstractItemView::NoSelection);
    m_statusView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_statusView->setFocusPolicy(Qt::NoFocus);
    m_outcome->setObjectName(QStringLiteral("lblHasilKomunikasi"));
    m_outcome->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_count);
    buttons->addStretch(1);
    buttons->addWidget(refresh);
    buttons->addWidget(start);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 3);
    layout->addLayout(buttons);
    layout->addWidget(statusLabel);
    layout->addWidget(m_statusView, 1);
    layout->addWidget(m_outcome);

    connect(refresh, &QPushButton::clicked, this, &QueueTab::refresh);
    connect(start, &QPushButton::clicked, this, &QueueTab::startCommunication);
    // Each line added to the model scrolls the view to its end, so the newest status line stays in
    // sight.
    connect(m_status, &QAbstractItemModel::rowsInserted, m_statusView, &QTreeView::scrollToBottom);
}

QStringList QueueTab::statusLines() const
{
    return m_status->lines();
}

void QueueTab::refresh()
{
    m_count->setText(
        CommWidgets::documentCount(CommWidgets::reload(m_list, m_session.db, CommunicationLists::queue())));
}

void QueueTab::startCommunication()
{
    // `running` and `run` are both locals of this call, so the handler's reference to `running`
    // never outlives it.
    bool running = false;
    CommunicationRun run(m_session);
    // The first line comes right after the question was answered Yes: the run is on from there.
    run.setStatusLineHandler([this, &running](const QString& line) {
        if (!running) {
            running = true;
            m_outcome->clear();
            emit busyChanged(true);
        }
        m_status->append(line);
    });
    run.setClearHandler([this] { m_status->clear(); });
    // The handlers are called while start() runs, so once it returns `running` tells whether any
    // line arrived.
    const CommunicationRun::Result result = run.start();
    // A run that did not start leaves the outcome label as it was, because nothing cleared it.
    if (result.started)
        m_outcome->setText(outcomeText(result));
    // The queue is read again whether or not the run started.
    refresh();
    // busyChanged(false) is sent only to pair an earlier busyChanged(true).
    if (running)
        emit busyChanged(false);
}
