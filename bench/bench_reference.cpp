// The importer window on a large table: from the command to the list on screen, and typing into
// its search box. Usage: bench_reference [IMPORTERS] [RUNS]
// A temporary database is filled with IMPORTERS generated importers (default 10000); each of RUNS
// openings (default 5) is timed and the median is reported.
#include "BenchSupport.h"
#include "admin/Importers.h"
#include "admin/ui/ReferenceListView.h"
#include "admin/ui/fdata_importir.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTextStream>
#include <QTreeView>
#include <algorithm>

namespace {
// The list is taken by value, so sorting leaves the caller's list as it was. An even count gives
// the upper middle value: {3,1,4,2} sorts to 1,2,3,4 and index 2 yields 3. The list must not be
// empty, which runs ≥ 1 guarantees.
qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(BenchSupport::offscreenUnlessSet(argc), argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    const int count = args.size() > 1 ? args[1].toInt() : 10000;
    // Runs are clamped to at least 1 so median always has a value. The importer count is not
    // clamped.
    const int runs = args.size() > 2 ? qMax(1, args[2].toInt()) : 5;

    TestSession t;
    // The new administrator's id becomes the session user, and saveAll is passed this id.
    t.session().userId = t.addUser(QStringLiteral("adm"), QStringLiteral("x"), QStringLiteral("Administrator"),
                                   QStringLiteral("Administrator Cabang"));
    const char* streets[] = {"JL MERDEKA", "JL SUDIRMAN", "JL GATOT SUBROTO", "JL PEMUDA", "JL DIPONEGORO"};
    QList<Importer> importers;
    importers.reserve(count);
    for (int i = 0; i < count; ++i) {
        Importer im;
        // Names count downward, so insertion order is the reverse of name order: with 10000
        // importers, i = 0 gives "PT IMPORTIR NUSANTARA 010000" and the last gives "…000001".
        im.name = QStringLiteral("PT IMPORTIR NUSANTARA %1").arg(count - i, 6, 10, QLatin1Char('0'));
        im.officeCode = QStringLiteral("040300");
        im.registerNumber = QStringLiteral("%1").arg(i % 1000000, 6, 10, QLatin1Char('0'));
        im.kind = 5;
        // NPWP is 10^13 + i padded to 15 digits, so i = 7 gives "010000000000007".
        im.npwp = QStringLiteral("%1").arg(qint64(10000000000000) + i, 15, 10, QLatin1Char('0'));
        // Streets cycle through the five names, and the house number is i mod 300.
        im.address1 = QStringLiteral("%1 NO %2").arg(QLatin1String(streets[i % 5])).arg(i % 300);
        im.address2 = QStringLiteral("JAKARTA");
        im.postcode = QStringLiteral("10110");
        importers.append(im);
    }
    QElapsedTimer fill;
    fill.start();
    if (!Importers(t.db()).saveAll(importers, t.session().userId, t.clock().now())) {
        out << "filling failed" << Qt::endl;
        return 1;
    }
    out << "importers stored in one transaction: " << count << " in " << fill.elapsed() << " ms" << Qt::endl;

    {
        QElapsedTimer q;
        q.start();
        // Reading the importers without any window gives a baseline to compare with the window's
        // opening time.
        const int n = static_cast<int>(Importers(t.db()).all().size());
        out << "reading the " << n << " importers alone: " << q.elapsed() << " ms" << Qt::endl;
    }
    QList<qint64> opened, searched, sorted;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        fdata_importir window(t.session());
        window.resize(1300, 590);
        window.show();
        // Processing events puts the show and first layout inside the opening time.
        QApplication::processEvents();
        opened.append(timer.elapsed());

        timer.restart();
        QLineEdit* search = window.list()->searchBox();
        for (const QString& typed : {QStringLiteral("s"), QStringLiteral("su"), QStringLiteral("sud")}) {
            search->setText(typed);
            QApplication::processEvents();
        }
        // The three prefixes are typed in a row, and the total divided by 3 gives the time per
        // keystroke.
        searched.append(timer.elapsed() / 3);
        // Clearing the search lets the sort and the row check below see every importer.
        search->clear();

        timer.restart();
        window.list()->view()->sortByColumn(4, Qt::DescendingOrder);
        QApplication::processEvents();
        sorted.append(timer.elapsed());
        // After the search is cleared, the model must show exactly as many rows as were stored, or
        // the run exits with 1.
        if (window.list()->model()->rowCount() != count) {
            out << "list shows " << window.list()->model()->rowCount() << " rows" << Qt::endl;
            return 1;
        }
    }
    out << "importer window opened with " << count << " rows (median of " << runs << "): " << median(opened) << " ms"
        << Qt::endl
        << "one keystroke in the search box: " << median(searched) << " ms" << Qt::endl
        << "sort by NPWP: " << median(sorted) << " ms" << Qt::endl;
    return 0;
}
