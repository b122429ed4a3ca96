#include "edifact/ui/EdifactWindow.h"

#include "comm/SlipRoad.h"
#include "core/Session.h"
#include "core/SlipStatus.h"
#include "edifact/EdifactBatch.h"
#include "edifact/PagedSlipList.h"
#include "widgets/CheckBoxList.h"
#include "widgets/PagedLists.h"
#include "widgets/ProgressWindow.h"
#include "widgets/WindowFrame.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
const QString kReadyPrefix = QStringLiteral("SSPCP yang berstatus READY : ");
const QString kToBuildPrefix = QStringLiteral("Jumlah SSPCP yang akan Dibentuk : ");
const QString kQueuedPrefix = QStringLiteral("Jumlah SSPCP yang Queued : ");

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// The window's lists read their rows a page at a time from the database. Every column fits the
// list's width at the screen size a branch uses (1366x768): the document name, the payer's name,
// the response and the result give way first.
CheckBoxList* slipList(const QString& name, const QStringList& extraColumns, QWidget* parent)
{
    const QStringList captions = EdifactBatch::columns() + extraColumns;
    QList<int> givingWay{EdifactBatch::Document, EdifactBatch::Payer, EdifactBatch::Response};
    if (!extraColumns.isEmpty())
        givingWay << int(captions.size()) - 1;
    return PagedLists::make(name, {captions, SlipListing::columnKinds(), SlipListing::widestCells(), givingWay},
                            parent);
}

void reload(CheckBoxList* list, Session& session, SlipStatus status)
{
    auto slips = std::make_unique<PagedSlipList>(session.db, SlipListing::Filter{{status}, false, {}});
    slips->load();
    PagedLists::reload(list, std::move(slips), true);
}

// The long runs show how far they are, keep the window painted and stop between two slips.
class RunProgress
{
public:
    RunProgress(QWidget* parent, const QString& verb)
        : m_window(parent, QStringLiteral("EDIFACT"), QStringLiteral("&Berhenti")), m_verb(verb)
    {
        m_window.setObjectName(QStringLiteral("progress"));
    }

    EdifactBatch::Progress callback()
    {
        return [this](int done, int total) {
            return m_window.step(QStringLiteral("%1 SSPCP %2 dari %3 ...").arg(m_verb).arg(done + 1).arg(total), done,
                                 total);
        };
    }

private:
    ProgressWindow m_window;
    QString m_verb;
};
} // namespace

int EdifactWindow::resultColumn()
{
    return static_cast<int>(EdifactBatch::columns().size());
}

EdifactWindow::EdifactWindow(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("fedifactF"));
    setWindowTitle(QStringLiteral("EDIFACT"));

    m_tabs->setObjectName(QStringLiteral("SSTab1"));

    // Tab 0: build.
    auto* buildTab = new QWidget(m_tabs);
    m_buildList = slipList(QStringLiteral("ListView1"), {QStringLiteral("Hasil")}, buildTab);
    m_buildList->selectAllButton()->setObjectName(QStringLiteral("Command1"));
    m_buildList->unselectAllButton()->setObjectName(QStringLiteral("Command2"));
    m_buildList->counterLabel()->setObjectName(QStringLiteral("Label5"));
    m_buildList->setCounterPrefix(kToBuildPrefix);
    m_readyCount = new QLabel(kReadyPrefix + QLatin1Char('0'), buildTab);
    m_readyCount->setObjectName(QStringLiteral("Label2"));
    auto* refreshBuild = button(QStringLiteral("Command3"), QStringLiteral("&Refresh"), buildTab);
    // Alt+E belongs to the main window's "&Edi"; each tab's command takes the B of its first word.
    m_build = button(QStringLiteral("cmdEdifact"), QStringLiteral("&Bentuk EDIFACT"), buildTab);
    m_result = new QLabel(buildTab);
    m_result->setObjectName(QStringLiteral("lblHasil"));
    auto* buildButtons = new QHBoxLayout;
    buildButtons->addWidget(m_readyCount);
    buildButtons->addStretch(1);
    buildButtons->addWidget(m_result);
    buildButtons->addWidget(refreshBuild);
    buildButtons->addWidget(m_build);
    auto* buildLayout = new QVBoxLayout(buildTab);
    buildLayout->addWidget(m_buildList, 1);
    buildLayout->addLayout(buildButtons);
    m_tabs->addTab(buildTab, QStringLiteral("Bentuk EDIFACT"));

    // Tab 1: cancel. Its label counts the queued slips, not the ticks, so the list's own counter
    // stays hidden.
    auto* cancelTab = new QWidget(m_tabs);
    m_cancelList = slipList(QStringLiteral("ListView2"), {}, cancelTab);
    m_cancelList->selectAllButton()->setObjectName(QStringLiteral("Command9"));
    m_cancelList->unselectAllButton()->setObjectName(QStringLiteral("Command8"));
    m_cancelList->counterLabel()->hide();
    m_queuedCount = new QLabel(kQueuedPrefix + QLatin1Char('0'), cancelTab);
    m_queuedCount->setObjectName(QStringLiteral("Label3"));
    auto* refreshCancel = button(QStringLiteral("Command7"), QStringLiteral("&Refresh"), cancelTab);
    m_cancel = button(QStringLiteral("Command6"), QStringLiteral("&Batal EDIFACT"), cancelTab);
    auto* cancelButtons = new QHBoxLayout;
    cancelButtons->addWidget(m_queuedCount);
    cancelButtons->addStretch(1);
    cancelButtons->addWidget(refreshCancel);
    cancelButtons->addWidget(m_cancel);
    auto* cancelLayout = new QVBoxLayout(cancelTab);
    cancelLayout->addWidget(m_cancelList, 1);
    cancelLayout->addLayout(cancelButtons);
    m_tabs->addTab(cancelTab, QStringLiteral("Batal EDIFACT"));

    QPushButton* close = WindowFrame::layOut(this, QStringLiteral("Edifact"), m_tabs, QStringLiteral("Command5"));
    close->setDefault(true);
    // Wide enough for every heading of the build list in full.
    setMinimumSize(1136, 560);

    for (QWidget* w : {static_cast<QWidget*>(m_buildList->selectAllButton()),
                       static_cast<QWidget*>(m_buildList->unselectAllButton()), static_cast<QWidget*>(m_build),
                       static_cast<QWidget*>(m_cancelList->selectAllButton()),
                       static_cast<QWidget*>(m_cancelList->unselectAllButton()), static_cast<QWidget*>(m_cancel)})
        w->setEnabled(false);

    connect(refreshBuild, &QPushButton::clicked, this, &EdifactWindow::loadBuildTab);
    connect(refreshCancel, &QPushButton::clicked, this, &EdifactWindow::loadCancelTab);
    connect(m_build, &QPushButton::clicked, this, &EdifactWindow::buildChecked);
    connect(m_cancel, &QPushButton::clicked, this, &EdifactWindow::cancelChecked);
    connect(m_cancelList->selectAllButton(), &QPushButton::clicked, this,
            [this] { setQueuedCount(m_cancelList->rowCount()); });
    connect(m_cancelList->unselectAllButton(), &QPushButton::clicked, this, [this] { setQueuedCount(0); });
    connect(m_tabs, &QTabWidget::currentChanged, this, &EdifactWindow::showTab);
    connect(close, &QPushButton::clicked, this, &EdifactWindow::closeWindow);
    m_buildList->view()->installEventFilter(this);

    loadBuildTab();
}

void EdifactWindow::loadBuildTab()
{
    reload(m_buildList, m_session, SlipStatus::Ready);
    const int rows = m_buildList->rowCount();
    m_readyCount->setText(kReadyPrefix + QString::number(rows));
    const bool any = rows > 0;
    m_buildList->selectAllButton()->setEnabled(any);
    m_buildList->unselectAllButton()->setEnabled(any);
    m_build->setEnabled(any);
}

void EdifactWindow::loadCancelTab()
{
    reload(m_cancelList, m_session, SlipStatus::Queued);
    const int rows = m_cancelList->rowCount();
    setQueuedCount(rows);
    const bool any = rows > 0;
    m_cancelList->selectAllButton()->setEnabled(any);
    m_cancelList->unselectAllButton()->setEnabled(any);
    m_cancel->setEnabled(any);
}

void EdifactWindow::setQueuedCount(int count)
{
    m_queuedCount->setText(kQueuedPrefix + QString::number(count));
}

void EdifactWindow::showTab(int index)
{
    if (index == 0)
        loadBuildTab();
    else
        loadCancelTab();
}

void EdifactWindow::buildChecked()
{
    SlipRoad road(m_session);
    QList<EdifactBatch::SlipOutcome> outcomes;
    const int column = resultColumn();
    m_result->clear();
    const QStringList checked = m_buildList->checkedKeys();
    RunProgress progress(this, QStringLiteral("Membentuk EDIFACT"));
    if (!EdifactBatch(road).build(
            checked, outcomes,
            [this, column](const EdifactBatch::SlipOutcome& slip) {
                m_buildList->setCellText(m_buildList->rowOfKey(slip.car), column, slip.outcome.message);
            },
            progress.callback()))
        return;
    // The lists stay as they were ("&Refresh" shows the new states); the count of the run stands
    // beside the button that started it, and each row's own result in its "Hasil" cell.
    const auto built = std::count_if(outcomes.cbegin(), outcomes.cend(),
                                     [](const EdifactBatch::SlipOutcome& slip) { return slip.outcome.ok; });
    QString summary = QStringLiteral("Berhasil %1, Gagal %2").arg(built).arg(outcomes.size() - built);
    if (outcomes.size() < checked.size())
        summary += QStringLiteral(", dihentikan: %1 belum dibentuk").arg(checked.size() - outcomes.size());
    m_result->setText(summary);
}

void EdifactWindow::cancelChecked()
{
    SlipRoad road(m_session);
    QList<EdifactBatch::SlipOutcome> outcomes;
    RunProgress progress(this, QStringLiteral("Membatalkan EDIFACT"));
    if (EdifactBatch(road).cancel(m_cancelList->checkedKeys(), outcomes, progress.callback()))
        loadCancelTab();
}

bool EdifactWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buildList->view() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() == QString(QChar(19)) ||
            (key->key() == Qt::Key_S && key->modifiers().testFlag(Qt::ControlModifier))) {
            m_build->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QSize EdifactWindow::sizeHint() const
{
    // As wide and as tall as the main window's work area allows, so the names get the room the
    // fixed columns leave; never below the size its lists need.
    const QWidget* frame = parentWidget();
    const QWidget* area = frame ? frame->parentWidget() : nullptr;
    if (!area)
        return QWidget::sizeHint().expandedTo(minimumSize());
    return area->size().expandedTo(minimumSize());
}

bool EdifactWindow::event(QEvent* event)
{
    // The window sits in the main window without border or title bar, so it cannot be dragged;
    // the frame is told so as soon as it takes the window in.
    if (event->type() == QEvent::ParentChange) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    }
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        if (m_tabs->currentIndex() == 0)
            m_buildList->view()->setFocus();
    }
    return QWidget::event(event);
}

void EdifactWindow::closeWindow()
{
    // Inside the main window the frame goes, and with it the window; its closing gives the main
    // window its menus back.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}
