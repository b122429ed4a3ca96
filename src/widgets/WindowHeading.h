#pragma once
#include <QString>

class QLabel;
class QWidget;

// The large bold heading at the top of a child window (object name "heading").
QLabel* makeWindowHeading(const QString& text, QWidget* parent);
