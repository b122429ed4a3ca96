#include "reports/ReportCanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace {
constexpr double kSmallest = 0.75; // a text is never set below this share of its size
}

ReportCanvas::ReportCanvas(QPainter& painter, double dotsPerMm, const QPointF& offset)
    : m_painter(painter), m_scale(dotsPerMm), m_offset(offset)
{
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_painter.setPen(Qt::black);
    m_painter.setBrush(Qt::NoBrush);
}

ReportCanvas::~ReportCanvas()
{
    m_painter.restore();
}

QFont ReportCanvas::font(double points, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setKerning(true);
    return f;
}

QRectF ReportCanvas::device(const QRectF& mm) const
{
    return QRectF((mm.x() + m_offset.x()) * m_scale, (mm.y() + m_offset.y()) * m_scale, mm.width() * m_scale,
                  mm.height() * m_scale);
}

void ReportCanvas::text(const QRectF& rect, const QString& text, const QFont& font, int flags)
{
    if (text.isEmpty())
        return;
    drawFitted(device(rect), text, font, flags);
}

void ReportCanvas::drawFitted(const QRectF& box, const QString& text, const QFont& font, int flags)
{
    QFont f = font;
    QFontMetricsF metrics(f, m_painter.device());
    double width = metrics.horizontalAdvance(text);
    if (width > box.width()) {
        const double shrink = std::max(kSmallest, box.width() / width);
        f.setPointSizeF(font.pointSizeF() * shrink);
        metrics = QFontMetricsF(f, m_painter.device());
        width = metrics.horizontalAdvance(text);
    }
    QString shown = text;
    if (width > box.width())
        shown = metrics.elidedText(text, Qt::ElideRight, box.width());
    m_painter.setFont(f);
    m_painter.drawText(box, flags | Qt::TextSingleLine, shown);
}

void ReportCanvas::wrappedText(const QRectF& rect, const QString& text, const QFont& font, int flags)
{
    if (text.isEmpty())
        return;
    const QRectF box = device(rect);
    QFont f = font;
    const int wrapFlags = flags | Qt::TextWordWrap;
    for (double share = 1.0; share >= kSmallest - 1e-9; share -= 0.05) {
        f.setPointSizeF(font.pointSizeF() * share);
        const QRectF needed =
            QFontMetricsF(f, m_painter.device()).boundingRect(QRectF(0, 0, box.width(), 1e9), wrapFlags, text);
        if (needed.height() <= box.height() && needed.width() <= box.width() + 0.5)
            break;
    }
    m_painter.setFont(f);
    m_painter.save();
    m_painter.setClipRect(box);
    m_painter.drawText(box, wrapFlags, text);
    m_painter.restore();
}

void ReportCanvas::line(double x1, double y1, double x2, double y2, double widthMm)
{
    m_painter.setPen(QPen(Qt::black, widthMm * m_scale, Qt::SolidLine, Qt::FlatCap));
    m_painter.drawLine(QPointF((x1 + m_offset.x()) * m_scale, (y1 + m_offset.y()) * m_scale),
                       QPointF((x2 + m_offset.x()) * m_scale, (y2 + m_offset.y()) * m_scale));
    m_painter.setPen(Qt::black);
}

void ReportCanvas::rect(const QRectF& rect, double widthMm)
{
    m_painter.setPen(QPen(Qt::black, widthMm * m_scale, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(device(rect));
    m_painter.setPen(Qt::black);
}

void ReportCanvas::shade(const QRectF& rect, int grey)
{
    m_painter.fillRect(device(rect), QColor(grey, grey, grey));
}

void ReportCanvas::markBox(const QRectF& box, const QString& mark)
{
    rect(box);
    text(box, mark, font(box.height() * 1.8, true), Qt::AlignCenter);
}

void ReportCanvas::charBoxes(const QPointF& topLeft, double cell, double height, int count, const QString& text,
                             bool drawBoxes)
{
    const QFont f = font(std::min(9.0, height * 2.0));
    for (int i = 0; i < count; ++i) {
        const QRectF box(topLeft.x() + i * cell, topLeft.y(), cell, height);
        if (drawBoxes)
            rect(box, 0.15);
        if (i < text.size())
            this->text(box, text.mid(i, 1), f, Qt::AlignCenter);
    }
}
