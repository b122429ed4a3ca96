#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <deque>

class QPainter;

// Drawing on one report page in millimetres from the paper's top-left corner, whatever the device
// (a PDF, a printer, an image for the preview). The shared look of every report lives here:
// DejaVu Sans, thin black lines, boxes with a caption, mark boxes and boxed characters.
//
// Text never leaves the box it is given: a text that is too wide is set smaller (down to 75 % of
// its size) and, when still too wide, cut with an ellipsis; wrapped text is set smaller until its
// lines fit the box's height.
class ReportCanvas
{
public:
    static constexpr double kPageWidth = 210.0; // A4 portrait, mm
    static constexpr double kPageHeight = 297.0;

    // `dotsPerMm`: device units per millimetre. `offset` (mm) moves everything drawn.
    ReportCanvas(QPainter& painter, double dotsPerMm, const QPointF& offset = {});
    ~ReportCanvas();
    ReportCanvas(const ReportCanvas&) = delete;
    ReportCanvas& operator=(const ReportCanvas&) = delete;

    static QFont font(double points, bool bold = false);

    // One line of text in `rect` (mm), aligned by `flags` (Qt::Alignment).
    void text(const QRectF& rect, const QString& text, const QFont& font, int flags = Qt::AlignLeft | Qt::AlignVCenter);
    // Text broken into lines at blanks to fit the width of `rect`.
    void wrappedText(const QRectF& rect, const QString& text, const QFont& font,
                     int flags = Qt::AlignLeft | Qt::AlignTop);

    void line(double x1, double y1, double x2, double y2, double widthMm = 0.2);
    void rect(const QRectF& rect, double widthMm = 0.2);
    void shade(const QRectF& rect, int grey = 235);
    // A square box holding a mark ("X") in its middle.
    void markBox(const QRectF& rect, const QString& mark);
    // `count` boxes side by side from `topLeft`, each `cell` wide and `height` high, holding one
    // character of `text` each.
    void charBoxes(const QPointF& topLeft, double cell, double height, int count, const QString& text,
                   bool drawBoxes = true);

private:
    QRectF device(const QRectF& mm) const;
    void drawFitted(const QRectF& rect, const QString& text, const QFont& font, int flags);
    // A font as this page's device sets it, made once per font and page.
    struct Face
    {
        QFont font;
        QFontMetricsF metrics;
        QRawFont raw;
    };
    Face& face(const QFont& font);
    const QFontMetricsF& metrics(const QFont& font);
    static bool glyphsOf(Face& face, const QString& text, QList<quint32>& glyphs, double& width);

    QPainter& m_painter;
    double m_scale;
    QPointF m_offset;
    std::deque<Face> m_faces;
};
