/*
 * Draws report content through a QPainter in millimetres: every rectangle and line point is moved
 * by the offset, then multiplied by dots per millimetre. Single-line text goes through drawFitted.
 * It measures with a cached Face per font, shrinks the text and then elides it to fit. It draws
 * the text as a raw glyph run when the font has every glyph, and otherwise falls back to
 * QPainter::drawText. The painter state is saved in the constructor and restored in the
 * destructor.
 */
#include "reports/ReportCanvas.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

namespace {
constexpr double kSmallest = 0.75; // a text is never set below this share of its size
}

ReportCanvas::ReportCanvas(QPainter& painter, double dotsPerMm, const QPointF& offset)
    : m_painter(painter), m_scale(dotsPerMm), m_offset(offset)
{
    // Matched by the restore in the destructor, so pen and font changes made while drawing do not
    // reach the caller.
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

const QFontMetricsF& ReportCanvas::metrics(const QFont& font)
{
    return face(font).metrics;
}

ReportCanvas::Face& ReportCanvas::face(const QFont& font)
{
    // Linear search by QFont equality. Each size tried by drawFitted or wrappedText adds one more
    // face.
    for (Face& f : m_faces) {
        if (f.font == font)
            return f;
    }
    const QFont onDevice(font, m_painter.device());
    // m_faces is a deque, so push_back leaves references to earlier faces valid, including those
    // already returned to callers.
    m_faces.push_back({font, QFontMetricsF(font, m_painter.device()), QRawFont::fromFont(onDevice)});
    return m_faces.back();
}

bool ReportCanvas::glyphsOf(Face& face, const QString& text, QList<quint32>& glyphs, double& width)
{
    // Report text is Latin: each character is its font's glyph, set side by side. Setting it so
    // skips the shaping a painter does for every text, which is most of the cost of a report of
    // thousands of pages. A character the font lacks leaves the text to the painter.
    if (!face.raw.isValid())
        return false;
    glyphs = face.raw.glyphIndexesForString(text);
    // A glyph count other than the character count, or any glyph index 0 (the font's missing
    // glyph), sends the text to the painter path. On that path the caller measures the width with
    // the metrics.
    if (glyphs.size() != text.size())
        return false;
    width = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (glyphs.at(i) == 0)
            return false;
    }
    // The width is the sum of the design-metric advances, the same advances drawFitted uses to
    // place the glyphs.
    const QList<QPointF> advances = face.raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    for (const QPointF& a : advances)
        width += a.x();
    return true;
}

void ReportCanvas::drawFitted(const QRectF& box, const QString& text, const QFont& font, int flags)
{
    QFont f = font;
    Face* fc = &face(f);
    QList<quint32> glyphs;
    double width = 0;
    // fast tells whether glyphs and width came from the raw font; when it is false, width comes
    // from the cached metrics.
    bool fast = glyphsOf(*fc, text, glyphs, width);
    if (!fast)
        width = fc->metrics.horizontalAdvance(text);
    // Text does not scale exactly with its size (hinting), so a size is tried a few times.
    for (int attempt = 0; attempt < 3 && width > box.width() && f.pointSizeF() > font.pointSizeF() * kSmallest;
         ++attempt) {
        // Each try scales the size by box width over measured width, with 1 % to spare, floored at
        // 75 % of the asked size. A 10 pt text 120 wide in a 100 wide box is retried at 8.25 pt.
        // There are at most three tries, and the loop stops once the text fits or the floor is
        // reached.
        f.setPointSizeF(std::max(font.pointSizeF() * kSmallest, f.pointSizeF() * box.width() / width * 0.99));
        fc = &face(f);
        fast = glyphsOf(*fc, text, glyphs, width);
        if (!fast)
            width = fc->metrics.horizontalAdvance(text);
    }
    QString shown = text;
    // The text is still too wide at the floor, so it is cut with an ellipsis and measured again.
    // The glyphs and width must match what is drawn.
    if (width > box.width()) {
        shown = fc->metrics.elidedText(text, Qt::ElideRight, box.width());
        fast = glyphsOf(*fc, shown, glyphs, width);
        if (!fast)
            width = fc->metrics.horizontalAdvance(shown);
    }
    double x = box.left();
    // Left alignment is the default, and AlignRight wins over AlignHCenter when both are set.
    if (flags & Qt::AlignRight)
        x = box.right() - width;
    else if (flags & Qt::AlignHCenter)
        x = box.left() + (box.width() - width) / 2;
    const QFontMetricsF& m = fc->metrics;
    // y is the baseline. By default the text sits at the top. AlignVCenter centres the span from
    // ascent to descent in the box, and AlignBottom puts the descent on the bottom edge.
    double y = box.top() + m.ascent();
    if (flags & Qt::AlignVCenter)
        y = box.top() + (box.height() + m.ascent() - m.descent()) / 2;
    else if (flags & Qt::AlignBottom)
        y = box.bottom() - m.descent();

    if (!fast) {
        // The font is set only when it differs from the painter's current one.
        if (m_painter.font() != f)
            m_painter.setFont(f);
        m_painter.drawText(QPointF(x, y), shown);
        return;
    }
    const QList<QPointF> advances = fc->raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    // Glyphs are placed side by side from the run origin at x, y with the same advances used to
    // measure them, so the drawn width equals width.
    double at = 0;
    for (const QPointF& a : advances) {
        positions.append(QPointF(at, 0));
        at += a.x();
    }
    QGlyphRun run;
    run.setRawFont(fc->raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    m_painter.drawGlyphRun(QPointF(x, y), run);
}

void ReportCanvas::wrappedText(const QRectF& rect, const QString& text, const QFont& font, int flags)
{
    if (text.isEmpty())
        return;
    const QRectF box = device(rect);
    QFont f = font;
    const int wrapFlags = flags | Qt::TextWordWrap;
    // Tries 100 %, 95 % and so on down to 75 % of the size; the 1e-9 keeps the last step despite
    // rounding in the repeated subtraction. When no size fits, the font is left at 75 % and the
    // clip below cuts what overflows.
    for (double share = 1.0; share >= kSmallest - 1e-9; share -= 0.05) {
        f.setPointSizeF(font.pointSizeF() * share);
        // Measured against the box width with an unbounded height. Half a device unit of extra
        // width is accepted.
        const QRectF needed = metrics(f).boundingRect(QRectF(0, 0, box.width(), 1e9), wrapFlags, text);
        if (needed.height() <= box.height() && needed.width() <= box.width() + 0.5)
            break;
    }
    // Saved and restored so the font and clip do not apply to later drawing.
    m_painter.save();
    m_painter.setFont(f);
    m_painter.setClipRect(box);
    m_painter.drawText(box, wrapFlags, text);
    m_painter.restore();
}

void ReportCanvas::line(double x1, double y1, double x2, double y2, double widthMm)
{
    // The line ends are offset and scaled the way device() maps rectangles, and the pen width is
    // scaled too. The plain black pen is put back afterwards.
    m_painter.setPen(QPen(Qt::black, widthMm * m_scale, Qt::SolidLine, Qt::FlatCap));
    m_painter.drawLine(QPointF((x1 + m_offset.x()) * m_scale, (y1 + m_offset.y()) * m_scale),
                       QPointF((x2 + m_offset.x()) * m_scale, (y2 + m_offset.y()) * m_scale));
    m_painter.setPen(Qt::black);
}

void ReportCanvas::rect(const QRectF& rect, double widthMm)
{
    // Square caps and mitre joins close the corners of the box.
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
    // The mark's point size is 1.8 times the box height in millimetres, so a 4 mm box gets a 7.2
    // pt bold mark. drawFitted shrinks it if it does not fit.
    text(box, mark, font(box.height() * 1.8, true), Qt::AlignCenter);
}

void ReportCanvas::charBoxes(const QPointF& topLeft, double cell, double height, int count, const QString& text,
                             bool drawBoxes)
{
    // The point size is twice the box height in millimetres, capped at 9.
    const QFont f = font(std::min(9.0, height * 2.0));
    for (int i = 0; i < count; ++i) {
        const QRectF box(topLeft.x() + i * cell, topLeft.y(), cell, height);
        if (drawBoxes)
            rect(box, 0.15);
        // Characters past count are not drawn, and boxes past the end of the text stay empty.
        if (i < text.size())
            this->text(box, text.mid(i, 1), f, Qt::AlignCenter);
    }
}
