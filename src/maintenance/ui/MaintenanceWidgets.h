#pragma once
#include "maintenance/SlipLists.h"

#include <QList>
#include <QString>
#include <QStringList>

class CheckBoxList;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The pieces every tab of the maintenance window is made of, made one way.
namespace MaintenanceWidgets {
// A check-box list of slips (object name "lvSlips") with the given columns; dates and totals sort
// as such. Its own tick counter stays hidden: the tabs count the rows found.
CheckBoxList* slipList(const QStringList& columns, QWidget* parent);
// "SSPCP yang ditemukan : 0" (object name "lblCount").
QLabel* countLabel(QWidget* parent);
// "Select &All", "&UnSelect All" and the row count, then room for the tab's own controls.
QHBoxLayout* bottomRow(CheckBoxList* list, QLabel* count);
QPushButton* button(const QString& name, const QString& text, QWidget* parent);
// Tab goes through `widgets` in this order; a tab's last widget is its command, which Tab reaches
// just before the window's "&Tutup".
void tabOrder(const QList<QWidget*>& widgets);
// Asks for a folder (empty `filter`) or an existing file matching `filter`, starting in `start`;
// the chosen path in native form, or "" when the dialog was cancelled.
QString choosePath(QWidget* parent, const QString& caption, const QString& start, const QString& filter = {});
// Puts the rows into the list (none ticked) and their number into the label.
void fill(CheckBoxList* list, QLabel* count, const QList<SlipLists::Row>& rows);
} // namespace MaintenanceWidgets
