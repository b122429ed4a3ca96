#pragma once
#include <QAbstractListModel>
#include <QStringList>

// The lines of the "Status Koneksi" list, in the order they arrive, under one heading. A line is
// whole when the list hears of it.
class StatusLineModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit StatusLineModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void append(const QString& line);
    void clear();
    QStringList lines() const { return m_lines; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_lines;
};
