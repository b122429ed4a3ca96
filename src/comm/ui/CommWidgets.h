#pragma once
#include "edifact/SlipListing.h"
#include "widgets/CheckBoxListModel.h"

#include <QList>
#include <QString>
#include <QStringList>

class CheckBoxList;
class QPushButton;
class QWidget;

// Controls the tabs of the communication window share.
namespace CommWidgets {
// A push button that Enter in a list does not press.
QPushButton* commandButton(const QString& name, const QString& text, QWidget* parent);
// A slip list: the slip columns plus `extraColumns`, dates and amounts sorted as such.
CheckBoxList* slipList(const QString& name, const QStringList& extraColumns, QWidget* parent);
// The list's rows of listed slips, unticked, with `extraCells` empty cells after the slip columns.
QList<CheckBoxListModel::Row> listRows(const QList<SlipListing::Row>& slips, int extraCells = 0);
// "Jumlah Dokumen : " + count.
QString documentCount(int count);
} // namespace CommWidgets
