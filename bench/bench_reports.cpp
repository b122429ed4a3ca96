// The recap of 10,000 slips written to a PDF: reading the selection and drawing every page.
// Target: under 3 s. Also times the SSPCP forms of 1,000 slips (one page each).
// Usage: bench_reports [SLIPS] [FORMS]  (defaults 10000 and 1000; FORMS 0 skips the forms)
#include "BenchSupport.h"
#include "core/Clock.h"
#include "db/Statement.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportLayout.h"
#include "reports/ReportRenderer.h"
#include "slips/DemoData.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
void timeReport(QTextStream& out, TestSession& t, ReportCatalog::Kind kind, const QStringList& cars,
                const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    // CPU time is sampled alongside wall time so the printed line can show both.
    const qint64 cpu = BenchSupport::cpuMs();
    ReportCatalog::Request request;
    request.kind = kind;
    request.selection = cars;
    const auto data = ReportCatalog::load(t.db(), request, t.clock().today());
    // `loaded` covers only the selection read, while the total elapsed also includes the layout
    // and PDF writing.
    const qint64 loaded = timer.elapsed();
    const auto layout = ReportCatalog::layout(kind, t.dataDir());
    const Outcome written = ReportRenderer::writePdf(*layout, *data, path);
    // The size in KB comes from integer division of the file size. A failed write is marked
    // FAILED, followed by its message.
    out << ReportCatalog::name(kind) << " of " << cars.size() << " slips: " << layout->pageCount(*data) << " pages in "
        << timer.elapsed() << " ms (selection read in " << loaded << " ms; " << BenchSupport::cpuMs() - cpu
        << " ms of CPU), " << QFile(path).size() / 1024 << " KB" << (written ? "" : ", FAILED: ") << written.message
        << Qt::endl;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(BenchSupport::offscreenUnlessSet(argc), argv);
    QTextStream out(stdout);
    const int slips = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int forms = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000;
    TestSession t;
    QString error;
    // Demo slips are generated relative to the session clock's today, which is also the date
    // passed to the report load.
    if (!t.ok() || !DemoData(t.db()).addSlips(slips, t.clock().today(), &error)) {
        out << "demo data failed: " << error << Qt::endl;
        return 1;
    }
    QStringList cars;
    // Slips are ordered newest TAN_RB first, so the forms run uses the most recent slips.
    Statement st(t.db(), QStringLiteral("select CAR from SSPCP order by TAN_RB desc"));
    while (st.next())
        cars << st.text(0);
    QTemporaryDir dir;
    out << "machine load average " << BenchSupport::loadAverage() << " (the wall-clock figures include other programs)"
        << Qt::endl;
    timeReport(out, t, ReportCatalog::Kind::Recap, cars, dir.filePath(QStringLiteral("rekap.pdf")));
    if (forms > 0)
        timeReport(out, t, ReportCatalog::Kind::Sspcp, cars.mid(0, forms), dir.filePath(QStringLiteral("sspcp.pdf")));
    // The exit code is 0 whatever the outcome, and a failed write shows only in the printed line.
    return 0;
}
