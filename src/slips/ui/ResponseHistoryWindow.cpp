#include "slips/ui/ResponseHistoryWindow.h"

#include "core/Prompter.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "slips/ResponseHistory.h"
#include "slips/SlipsLog.h"
#include "slips/ui/LookupTableModel.h"
#include "slips/ui/ReadOnlyList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// The key is kept as a hidden last column so that it follows its row through sorting.
QStringList columns()
{
    QStringList c{QStringLiteral("NO"), QStringLiteral("Reff. No."), QStringLiteral("Tgl Respon"),
                  QStringLiteral("Tgl Terima"), QStringLiteral("Jenis Respon")};
    for (int i = 1; i <= 6; ++i)
        c << QStringLiteral("Isi Respon %1").arg(i);
    return c << QStringLiteral("key");
}
constexpr int kReferenceColumn = 1;
constexpr int kKindColumn = 4;
constexpr int kKeyColumn = 11;
} // namespace

ResponseHistoryWindow::ResponseHistoryWindow(Session& session, const QString& nomRef, QWidget* parent)
    : QWidget(parent), m_session(session), m_view(new QTreeView(this)), m_model(new LookupTableModel(columns(), this)),
      m_count(new QLabel(this))
{
    setObjectName(QStringLiteral("fhistory_respon"));
    setWindowTitle(QStringLiteral("History Respon"));

    auto* heading = new QLabel(QStringLiteral("Respon"), this);
    heading->setObjectName(QStringLiteral("heading"));
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    heading->setFont(font);

    m_model->setNumericColumn(0);
    QList<QStringList> rows;
    for (const ResponseHistory::Row& r : ResponseHistory(session.db).rows(nomRef)) {
        QStringList cells{QString::number(r.number), r.reference, r.responseTime, r.receivedTime, r.kind};
        for (int i = 0; i < 6; ++i)
            cells << r.lines.value(i);
        rows.append(cells << r.key);
    }
    m_model->setRows(rows);

    setUpReadOnlyList(m_view, m_model);
    m_view->setColumnHidden(kKeyColumn, true);
    for (int c = 0; c < kKeyColumn; ++c)
        m_view->resizeColumnToContents(c);
    if (!rows.isEmpty())
        m_view->setCurrentIndex(m_model->index(0, 0));

    m_count->setObjectName(QStringLiteral("lblJumlah"));
    m_count->setText(ResponseHistory::countLabel(static_cast<int>(rows.size())));
    auto* close = new QPushButton(QStringLiteral("&Tutup"), this);
    close->setObjectName(QStringLiteral("Command1"));
    close->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_count);
    bottom->addStretch(1);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_view, 1);
    layout->addLayout(bottom);
    resize(900, 360);

    connect(m_view, &QTreeView::doubleClicked, this, &ResponseHistoryWindow::printChosen);
    connect(close, &QPushButton::clicked, this, [this] {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->close();
        else
            this->close();
    });
}

QString ResponseHistoryWindow::key(int row) const
{
    return row >= 0 && row < m_model->rowCount() ? m_model->row(row).value(kKeyColumn) : QString();
}

void ResponseHistoryWindow::printChosen()
{
    if (m_model->rowCount() == 0) {
        m_session.prompter.info(QStringLiteral("Pabeka"), QStringLiteral("Pilih data terlebihdahulu"));
        return;
    }
    const QModelIndex current = m_view->currentIndex();
    const QStringList& row = m_model->row(current.isValid() ? current.row() : 0);
    // The reference is the bank's slip number and receipt date run together; the receipt date is
    // stored as yyyy-MM-dd.
    Statement st(m_session.db, QStringLiteral("select CAR from SSPCP where KOD_BANK || LOK_BANK || REF_BANK || "
                                              "replace(substr(TAN_RB, 1, 10), '-', '') = ?"));
    st.bind(1, row.value(kReferenceColumn));
    while (st.next())
        emit responseReportRequested(st.text(0), row.value(kKindColumn), row.value(kKeyColumn));
    if (!st.error().isEmpty())
        qCWarning(lcSlips).noquote() << "slip of response" << row.value(kReferenceColumn) << "not found:" << st.error();
}
