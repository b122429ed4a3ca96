#pragma once
#include "edifact/SlipListing.h"

#include <QList>
#include <QString>
#include <QStringList>

class CheckBoxList;
class Database;
class QPushButton;
class QWidget;

// Controls the tabs of the communication window share.
namespace CommWidgets {
// A push button that Enter in a list does not press.
QPushButton* commandButton(const QString& name, const QString& text, QWidget* parent);
// A slip list read a page at a time: the slip columns plus `extraColumns`, dates and amounts sorted
// as such.
CheckBoxList* slipList(const QString& name, const QStringList& extraColumns, QWidget* parent);
// The list shows the slips of `filter`, unticked, keeping the reader's place; returns how many.
int reload(CheckBoxList* list, Database& db, const SlipListing::Filter& filter);
// "Jumlah Dokumen : " + count.
QString documentCount(int count);
} // namespace CommWidgets
