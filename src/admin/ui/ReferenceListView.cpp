/*
 * Ties a ReferenceTableModel to a QTreeView, a search box and a count label. Typing narrows the
 * model and updates the count. A change of current row, and a click on the row already current,
 * are turned from a shown row into a source row through model()->sourceRow() and sent as
 * sourceRowChosen(). setRows() and setColumnCaps() both refit the column widths.
 */
#include "admin/ui/ReferenceListView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

ReferenceListView::ReferenceListView(const QStringList& columns, QWidget* parent)
    : QWidget(parent), m_model(new ReferenceTableModel(columns, this)), m_view(new QTreeView(this)),
      m_search(new QLineEdit(this)), m_count(new QLabel(this))
{
    m_search->setObjectName(QStringLiteral("txtCari"));
    m_search->setClearButtonEnabled(true);
    m_search->setPlaceholderText(QStringLiteral("ketik untuk menyaring daftar"));
    m_count->setObjectName(QStringLiteral("lblJumlah"));
    auto* searchLabel = new QLabel(QStringLiteral("&Cari :"), this);
    searchLabel->setBuddy(m_search);

    m_view->setObjectName(QStringLiteral("ListView1"));
    m_view->setModel(m_model);
    m_view->setRootIsDecorated(false);
    m_view->setItemsExpandable(false);
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTextElideMode(Qt::ElideRight);
    // The rows keep the order of their query until a heading is clicked.
    m_view->header()->setSortIndicator(-1, Qt::AscendingOrder);
    m_view->setSortingEnabled(true);

    auto* top = new QHBoxLayout;
    top->addWidget(searchLabel);
    top->addWidget(m_search, 1);
    top->addStretch(1);
    top->addWidget(m_count);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_view, 1);

    // Each change of text filters the model again and recounts the rows shown.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_model->setSearchText(text);
        updateCount();
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // An invalid current index, as after a model reset, sends nothing.
                if (current.isValid())
                    emit sourceRowChosen(m_model->sourceRow(current.row()));
            });
    // A click on the row that is already current still copies it again, as a click does.
    connect(m_view, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        // currentRowChanged is not emitted for a click on the row already current, so this handler
        // covers that case.
        if (index.isValid() && index.row() == m_view->currentIndex().row())
            emit sourceRowChosen(m_model->sourceRow(index.row()));
    });
    // The count shows from the start, as "Jumlah : 0" before any rows arrive.
    updateCount();
}

void ReferenceListView::setRows(QList<QStringList> rows)
{
    m_model->setRows(std::move(rows));
    fitColumns();
    updateCount();
}

void ReferenceListView::setColumnCaps(const QList<int>& characters)
{
    m_caps = characters;
    fitColumns();
}

void ReferenceListView::fitColumns()
{
    // Measured on the rows at the top only: a list of ten thousand rows must still open at once.
    constexpr int sampleRows = 300;
    const QFontMetrics metrics = m_view->fontMetrics();
    // This is the same per-letter width textBox() uses, so caps are counted in the same
    // characters.
    const int upperCaseChar = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 26;
    const int cellPadding = 14;
    QHeaderView* header = m_view->header();
    // The last section stretches to take whatever width is left.
    header->setStretchLastSection(true);
    const int rows = qMin(m_model->rowCount(), sampleRows);
    // Only columns that have a cap are fitted; the rest keep their current width.
    for (int c = 0; c < m_caps.size() && c < m_model->columnCount(); ++c) {
        int content = 0;
        for (int r = 0; r < rows; ++r)
            content = qMax(content, metrics.horizontalAdvance(m_model->cellText(r, c)) + cellPadding);
        // The caption, with room for its sort arrow, is always readable.
        const int caption =
            header->fontMetrics().horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()) + 28;
        // The width is max(caption, min(content, cap)). With a 10-pixel letter and a cap of 10,
        // the cap is 114. Content of 200 then gives 114, while a caption of 130 gives 130.
        header->resizeSection(c, qMax(caption, qMin(content, m_caps[c] * upperCaseChar + cellPadding)));
    }
}

void ReferenceListView::updateCount()
{
    // This counts the rows shown after filtering, not every row handed over.
    m_count->setText(QStringLiteral("Jumlah : %1").arg(m_model->rowCount()));
}
