/*
 * Paints the login window's title band: a fixed-height widget that fills its whole rect with a
 * left-to-right blue gradient and draws its text on it in bold white, at double the widget font's
 * size, vertically centred with a 16-pixel inset on each side.
 */
#include "app/Banner.h"

#include <QLinearGradient>
#include <QPainter>

Banner::Banner(const QString& text, QWidget* parent) : QWidget(parent), m_text(text)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize Banner::sizeHint() const
{
    return {360, 64};
}

void Banner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The gradient runs from the left edge to the right, so the band shades from dark to light
    // blue across its width.
    QLinearGradient band(rect().topLeft(), rect().topRight());
    band.setColorAt(0, QColor(24, 52, 110));
    band.setColorAt(1, QColor(92, 140, 200));
    p.fillRect(rect(), band);
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 2);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft, m_text);
}
