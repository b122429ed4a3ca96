/*
 * Reads and writes the two pre-printed form offsets in the data folder's config file through
 * IniFile, and clamps each to plus or minus kLimit millimetres on both paths.
 */
#include "reports/PreprintedOffsets.h"

#include "core/DataFolder.h"
#include "core/IniFile.h"

#include <algorithm>

namespace {
const QString kSection = QStringLiteral("preprinted");

// A missing key reads as an empty string whose conversion fails, which gives 0. A readable value
// is clamped, so "45" becomes 30 and "-45" becomes -30.
double readMm(const QString& file, const QString& key)
{
    bool ok = false;
    const double mm = IniFile::readValue(file, kSection, key, QString()).trimmed().toDouble(&ok);
    return ok ? std::clamp(mm, -PreprintedOffsets::kLimit, PreprintedOffsets::kLimit) : 0.0;
}
} // namespace

QPointF PreprintedOffsets::read(const QString& dataDir)
{
    const QString file = DataFolder::configPath(dataDir);
    return QPointF(readMm(file, QStringLiteral("offset_x_mm")), readMm(file, QStringLiteral("offset_y_mm")));
}

bool PreprintedOffsets::write(const QString& dataDir, const QPointF& offset)
{
    const QString file = DataFolder::configPath(dataDir);
    // Values are stored clamped with one decimal, so 12.34 is written as "12.3". The && skips the
    // y key when writing x fails, and either failure returns false.
    const auto text = [](double mm) { return QString::number(std::clamp(mm, -kLimit, kLimit), 'f', 1); };
    return IniFile::writeValue(file, kSection, QStringLiteral("offset_x_mm"), text(offset.x())) &&
           IniFile::writeValue(file, kSection, QStringLiteral("offset_y_mm"), text(offset.y()));
}
