#include "edifact/ui/EdifactWindow.h"

#include "comm/SlipRoad.h"
#include "core/Session.h"
#include "core/SlipStatus.h"
#include "edifact/EdifactBatch.h"
#include "widgets/CheckBoxList.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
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

CheckBoxList* slipList(const QString& name, const QStringList& columns, QWidget* parent)
{
    auto* list = new CheckBoxList(parent);
    list->setObjectName(name);
    list->setColumns(columns);
    list->setColumnKind(EdifactBatch::ApplicationDate, CheckBoxListModel::ColumnKind::Date);
    list->setColumnKind(EdifactBatch::SlipDate, CheckBoxListModel::ColumnKind::Date);
    list->setColumnKind(EdifactBatch::Total, CheckBoxListModel::ColumnKind::Number);
    list->selectAllButton()->setText(QStringLiteral("Select &All"));
    list->unselectAllButton()->setText(QStringLiteral("&Unselect All"));
    list->selectAllButton()->setAutoDefault(false);
    list->unselectAllButton()->setAutoDefault(false);
    list->view()->header()->setStretchLastSection(false);
    list->view()->header()->setMinimumSectionSize(40);
    return list;
}

QList<CheckBoxListModel::Row> checkedRows(const QList<EdifactBatch::Row>& slips, bool withResult)
{
    QList<CheckBoxListModel::Row> rows;
    rows.reserve(slips.size());
    for (const EdifactBatch::Row& slip : slips) {
        QStringList cells = slip.cells;
        if (withResult)
            cells << QString();
        rows.append({slip.car, cells, true});
    }
    return rows;
}

void fitColumns(CheckBoxList* list)
{
    QHeaderView* header = list->view()->header();
    for (int c = 0; c < header->count(); ++c)
        list->view()->resizeColumnToContents(c);
    // Long names and status texts must not push the other columns out of sight.
    for (int c = 0; c < header->count(); ++c)
        header->resizeSection(c, qMin(header->sectionSize(c), 260));
}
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

    auto* heading = new QLabel(QStringLiteral("Edifact"), this);
    heading->setObjectName(QStringLiteral("heading"));
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    m_tabs->setObjectName(QStringLiteral("SSTab1"));

    // Tab 0: build.
    auto* buildTab = new QWidget(m_tabs);
    m_buildList = slipList(QStringLiteral("ListView1"), EdifactBatch::columns() << QStringLiteral("Hasil"), buildTab);
    m_buildList->selectAllButton()->setObjectName(QStringLiteral("Command1"));
    m_buildList->unselectAllButton()->setObjectName(QStringLiteral("Command2"));
    m_buildList->counterLabel()->setObjectName(QStringLiteral("Label5"));
    m_buildList->setCounterPrefix(kToBuildPrefix);
    m_readyCount = new QLabel(kReadyPrefix + QLatin1Char('0'), buildTab);
    m_readyCount->setObjectName(QStringLiteral("Label2"));
    auto* refreshBuild = button(QStringLiteral("Command3"), QStringLiteral("&Refresh"), buildTab);
    m_build = button(QStringLiteral("cmdEdifact"), QStringLiteral("Bentuk &EDIFACT"), buildTab);
    auto* buildButtons = new QHBoxLayout;
    buildButtons->addWidget(m_readyCount);
    buildButtons->addStretch(1);
    buildButtons->addWidget(refreshBuild);
    buildButtons->addWidget(m_build);
    auto* buildLayout = new QVBoxLayout(buildTab);
    buildLayout->addWidget(m_buildList, 1);
    buildLayout->addLayout(buildButtons);
    m_tabs->addTab(buildTab, QStringLiteral("Bentuk EDIFACT"));

    // Tab 1: cancel. Its label counts the queued slips, not the ticks, so the list's own counter
    // stays hidden.
    auto* cancelTab = new QWidget(m_tabs);
    m_cancelList = slipList(QStringLiteral("ListView2"), EdifactBatch::columns(), cancelTab);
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

    auto* close = new QPushButton(QStringLiteral("&Tutup"), this);
    close->setObjectName(QStringLiteral("Command5"));
    close->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(bottom);
    setMinimumSize(1120, 560);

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
    SlipRoad road(m_session);
    const QList<EdifactBatch::Row> slips = EdifactBatch(road).slips(SlipStatus::Ready);
    m_buildList->setRows(checkedRows(slips, true));
    m_readyCount->setText(kReadyPrefix + QString::number(slips.size()));
    const bool any = !slips.isEmpty();
    m_buildList->selectAllButton()->setEnabled(any);
    m_buildList->unselectAllButton()->setEnabled(any);
    m_build->setEnabled(any);
    fitColumns(m_buildList);
}

void EdifactWindow::loadCancelTab()
{
    SlipRoad road(m_session);
    const QList<EdifactBatch::Row> slips = EdifactBatch(road).slips(SlipStatus::Queued);
    m_cancelList->setRows(checkedRows(slips, false));
    setQueuedCount(static_cast<int>(slips.size()));
    const bool any = !slips.isEmpty();
    m_cancelList->selectAllButton()->setEnabled(any);
    m_cancelList->unselectAllButton()->setEnabled(any);
    m_cancel->setEnabled(any);
    fitColumns(m_cancelList);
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
    EdifactBatch(road).build(
        m_buildList->checkedKeys(), outcomes, [this, column](const EdifactBatch::SlipOutcome& slip) {
            m_buildList->setCellText(m_buildList->rowOfKey(slip.car), column, slip.outcome.message);
        });
    // The lists stay as they were: "&Refresh" shows the new states.
    m_buildList->view()->resizeColumnToContents(column);
}

void EdifactWindow::cancelChecked()
{
    SlipRoad road(m_session);
    QList<EdifactBatch::SlipOutcome> outcomes;
    if (EdifactBatch(road).cancel(m_cancelList->checkedKeys(), outcomes))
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

bool EdifactWindow::event(QEvent* event)
{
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
