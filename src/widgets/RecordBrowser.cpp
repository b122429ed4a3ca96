#include "widgets/RecordBrowser.h"

#include "core/Prompter.h"

QString RecordBrowser::noDataMessage()
{
    return QStringLiteral("Tidak ada data!");
}

void RecordBrowser::navigate(const QString& key, Prompter& prompter)
{
    const auto noData = [&] { prompter.info(QStringLiteral("Pabeka"), noDataMessage()); };
    // Top and Bottom only find nothing in an empty set; a cursor left before the first or after the
    // last row still has rows to land on.
    if (key == QLatin1String("Top")) {
        if (atStart() && atEnd())
            noData();
        else
            first();
    } else if (key == QLatin1String("Prev")) {
        if (atStart()) {
            if (atEnd())
                noData();
            else
                first();
        } else {
            previous();
            if (atStart())
                first();
        }
    } else if (key == QLatin1String("Next")) {
        if (atEnd()) {
            if (atStart())
                noData();
            else
                last();
        } else {
            next();
            if (atEnd())
                last();
        }
    } else if (key == QLatin1String("Bottom")) {
        if (atStart() && atEnd())
            noData();
        else
            last();
    }
    showFields();
}
