// Times the storing of a response file against as many slips: one RESPON row and the slip updates
// per response, the file read as it is stored. `bench_responses [RESPONSES]` (10,000 by default;
// 220,000 make a file of about 200 MB). Prints the time and how much the process grew while it
// stored the file: the reading must not grow with the file.
// Target: 10,000 responses under 2 s; the cost linear in the file's size.
#include "BenchSupport.h"
#include "comm/ResponseProcessor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {
QByteArray pad(const QByteArray& s, int width)
{
    return s.leftJustified(width, ' ', true);
}

QByteArray reference(int i)
{
    return QByteArray::number(i).rightJustified(6, '0');
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    TestSession t;
    if (!t.ok() || count <= 0) {
        std::fprintf(stderr, "usage: bench_responses [RESPONSES]\n");
        return 1;
    }
    BenchSupport::addSlips(t, count, QStringLiteral("COMPLETED"));

    const QString path = t.dataDir() + QStringLiteral("/RSSPCP.FLT");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        for (int i = 1; i <= count; ++i) {
            const QByteArray kind = i % 10 == 0 ? "120" : "100";
            QByteArray r;
            r += "ENV00101" + pad("EDI040300", 20) + pad("RSSPCP", 10) + "\r\n";
            r += "RES00101" + pad("040300000123202602270004" + reference(i).right(2), 26) + "\r\n";
            r += "RES0020113720260301143005204\r\n";
            r += "RES00301AAO" + pad("NTB", 22) + pad("NTB" + reference(i), 60) + "\r\n";
            r += "RES00301AAO" + pad("KETERANGAN", 22) + pad("SSPCP DITERIMA DAN DICATAT", 60) + "\r\n";
            r += "RES00301AAO" + pad("CATATAN", 22) + pad("TIDAK ADA", 60) + "\r\n";
            r += "RES00401   040300" + kind + "\r\n";
            r += "RES00501   " + pad("1965010119900310", 16) + pad("PEJABAT KANTOR SIMULASI", 50) +
                 pad("KEPALA SEKSI PERBENDAHARAAN", 70) + "\r\n";
            r += "RES00801   0080101" + reference(i) + "20260301\r\n";
            file.write(r);
        }
    }

    const long before = BenchSupport::peakKilobytes();
    ResponseProcessor processor(t.session());
    QElapsedTimer timer;
    timer.start();
    const ResponseProcessor::Result result = processor.ProcessResponseFile(path);
    const qint64 ms = timer.elapsed();
    const long grew = BenchSupport::peakKilobytes() - before;

    const QString rejected = t.db().lookup(QStringLiteral("select count(*) from SSPCP where TRA='REJECT'"));
    std::printf("file: %.1f MB, %d responses; stored: %d, slips rejected: %s%s\n", double(QFileInfo(path).size()) / 1e6,
                count, result.stored, qPrintable(rejected),
                result.ok() ? "" : qPrintable(QStringLiteral("; ") + result.error));
    std::printf("ProcessResponseFile: %lld ms (%.1f us per response); peak memory grew by %ld KB\n",
                static_cast<long long>(ms), double(ms) * 1000.0 / count, grew);
    return result.ok() && result.stored == count && rejected.toInt() == count / 10 ? 0 : 1;
}
