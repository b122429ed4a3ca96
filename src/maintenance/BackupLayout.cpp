#include "maintenance/BackupLayout.h"

namespace {
// RESPON keeps its dates as ISO text like SSPCP; created_date carries the time of storing too.
BackupLayout::Kind responseKind(const QString& column)
{
    static const QStringList dates{QStringLiteral("created_date"), QStringLiteral("TAN_C"), QStringLiteral("TAN_T")};
    return dates.contains(column, Qt::CaseInsensitive) ? BackupLayout::Kind::Date : BackupLayout::Kind::Text;
}
} // namespace

BackupLayout BackupLayout::slips(const QStringList& columns)
{
    BackupLayout layout;
    layout.table = QStringLiteral("SSPCP");
    layout.columns = columns;
    for (const QString& column : layout.columns)
        layout.kinds << SlipSchema::kind(column);
    // The first column of the levy lines that came with the later layout.
    const int upgraded = layout.indexOf(SlipSchema::names().value(SlipSchema::earlyCount()));
    layout.legacyCount = upgraded > 0 ? upgraded : 0;
    return layout;
}

BackupLayout BackupLayout::responses(const QStringList& columns)
{
    BackupLayout layout;
    layout.table = QStringLiteral("RESPON");
    layout.columns = columns;
    for (const QString& column : layout.columns)
        layout.kinds << responseKind(column);
    return layout;
}

int BackupLayout::indexOf(const QString& column) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
