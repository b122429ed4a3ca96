// Times the reading of a message-status log (PKCCOM.LOG) of BLOCKS status blocks against as many
// queued slips: `bench_statuslog [BLOCKS]` (100,000 by default). Prints the time and how much the
// process grew while it read the log.
// Target: linear in the log's size, a few microseconds per block.
#include "BenchSupport.h"
#include "comm/StatusLogReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {
QByteArray reference(int i)
{
    return QByteArray::number(i).rightJustified(10, '0') + "0905";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    TestSession t;
    if (!t.ok() || count <= 0) {
        std::fprintf(stderr, "usage: bench_statuslog [BLOCKS]\n");
        return 1;
    }
    BenchSupport::addSlips(t, count, QStringLiteral("QUEUED"), [](int i) { return QString::fromLatin1(reference(i)); });
    const QString path = t.dataDir() + QStringLiteral("/PKCCOM.LOG");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        for (int i = 1; i <= count; ++i)
            file.write("SSPCP\r\n" + reference(i) + "\r\nEDI040300\r\n" + (i % 2 ? "DELIVERED" : "COMPLETED") +
                       "\r\n01-Mar-26\r\n09:05:07\r\n");
    }

    const long before = BenchSupport::peakKilobytes();
    StatusLogReader reader(t.session());
    int lines = 0;
    QElapsedTimer timer;
    timer.start();
    const StatusLogReader::Result result = reader.applyStatusLog(path, [&lines](const QString&) { ++lines; });
    const qint64 ms = timer.elapsed();
    const long grew = BenchSupport::peakKilobytes() - before;
    const int completed = t.db().lookup(QStringLiteral("select count(*) from SSPCP where TRA='COMPLETED'")).toInt();
    std::printf("log: %.1f MB, %d blocks; applied: %d, summary lines: %d, completed: %d\n",
                double(QFileInfo(path).size()) / 1e6, count, result.applied, lines, completed);
    std::printf("applyStatusLog: %lld ms (%.1f us per block); peak memory grew by %ld KB\n", static_cast<long long>(ms),
                double(ms) * 1000.0 / count, grew);
    return result.ok() && result.applied == count && completed == count / 2 ? 0 : 1;
}
