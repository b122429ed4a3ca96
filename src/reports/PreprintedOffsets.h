#pragma once
#include <QPointF>
#include <QString>

// Where the pre-printed form lies in the printer: every printer feeds paper a little differently,
// so the filled-in values are moved by an offset the user sets once per workstation. Kept in
// pabeka.ini of the data folder, section [preprinted], keys offset_x_mm (to the right) and
// offset_y_mm (down), in millimetres; a missing or unreadable value counts as 0.
struct PreprintedOffsets
{
    // Offsets beyond this many millimetres either way are taken as this far.
    static constexpr double kLimit = 30.0;

    static QPointF read(const QString& dataDir);
    static bool write(const QString& dataDir, const QPointF& offset);
};
