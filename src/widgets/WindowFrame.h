#pragma once
#include <QString>

class QPushButton;
class QWidget;

// The frame the tabbed child windows share: a bold heading at the top, the body below it taking
// the room, and the "&Tutup" button at the bottom right.
namespace WindowFrame {
// Lays `window` out around `body` and returns the close button, named `closeName`, for the window
// to connect.
QPushButton* layOut(QWidget* window, const QString& heading, QWidget* body, const QString& closeName);
} // namespace WindowFrame
