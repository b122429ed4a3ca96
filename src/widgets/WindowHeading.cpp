/*
 * Makes a bold label named "heading" at 1.5 times its default point size, owned by `parent`.
 */
#include "widgets/WindowHeading.h"

#include <QLabel>

QLabel* makeWindowHeading(const QString& text, QWidget* parent)
{
    auto* heading = new QLabel(text, parent);
    heading->setObjectName(QStringLiteral("heading"));
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    heading->setFont(font);
    return heading;
}
