/*
 * Builds the shared frame around a child window's body. The heading label is named "heading", bold
 * and 1.6 times the default point size. The body takes all spare height, and a right-aligned
 * "&Tutup" button sits at the bottom.
 */
#include "widgets/WindowFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace WindowFrame {

QPushButton* layOut(QWidget* window, const QString& heading, QWidget* body, const QString& closeName)
{
    auto* title = new QLabel(heading, window);
    title->setObjectName(QStringLiteral("heading"));
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    title->setFont(font);

    auto* close = new QPushButton(QStringLiteral("&Tutup"), window);
    close->setObjectName(closeName);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);

    // Passing the window as parent installs this layout as the window's own. Stretch 1 on the body
    // gives it any extra height.
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(title);
    layout->addWidget(body, 1);
    layout->addLayout(bottom);
    return close;
}

} // namespace WindowFrame
