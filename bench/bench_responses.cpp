// Times the storing of a response file of 10,000 responses against 10,000 slips: one RESPON row
// and the slip updates per response. Target: under 2 s.
#include "comm/ResponseProcessor.h"
#include "db/Transaction.h"
#include "support/TestSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {
constexpr int kCount = 10000;

QString pad(const QString& s, int width)
{
    return s.leftJustified(width, QLatin1Char(' '), true);
}

QString reference(int i)
{
    return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TestSession t;
    if (!t.ok()) {
        std::fprintf(stderr, "database not created\n");
        return 1;
    }
    {
        Transaction tx(t.db());
        for (int i = 1; i <= kCount; ++i)
            t.addSlip(
                {{QStringLiteral("REF_BANK"), reference(i)}, {QStringLiteral("TRA"), QStringLiteral("COMPLETED")}});
        tx.commit();
    }

    const QString path = t.dataDir() + QStringLiteral("/RSSPCP.FLT");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    QTextStream out(&file);
    for (int i = 1; i <= kCount; ++i) {
        const QString kind = i % 10 == 0 ? QStringLiteral("120") : QStringLiteral("100");
        out << "ENV00101" << pad(QStringLiteral("EDI040300"), 20) << pad(QStringLiteral("RSSPCP"), 10) << "\r\n"
            << "RES00101" << pad(QStringLiteral("040300000123202602270004") + reference(i).right(2), 26) << "\r\n"
            << "RES00201137"
            << "20260301143005"
            << "204\r\n"
            << "RES00301AAO" << pad(QStringLiteral("NTB"), 22) << pad(QStringLiteral("NTB") + reference(i), 60)
            << "\r\n"
            << "RES00301AAO" << pad(QStringLiteral("KETERANGAN"), 22) << pad(QStringLiteral("SSPCP DITERIMA"), 60)
            << "\r\n"
            << "RES00401   "
            << "040300" << kind << "\r\n"
            << "RES00501   " << pad(QStringLiteral("1965010119900310"), 16) << pad(QStringLiteral("PEJABAT"), 50)
            << pad(QStringLiteral("KEPALA SEKSI"), 70) << "\r\n"
            << "RES00801   " << QStringLiteral("0080101") + reference(i) + QStringLiteral("20260301") << "\r\n";
    }
    out.flush();
    file.close();

    ResponseProcessor processor(t.session());
    QElapsedTimer timer;
    timer.start();
    const ResponseProcessor::Result result = processor.ProcessResponseFile(path);
    const qint64 ms = timer.elapsed();

    const QString rejected = t.db().lookup(QStringLiteral("select count(*) from SSPCP where TRA='REJECT'"));
    std::printf("responses stored: %d of %d, failed: %d, slips rejected: %s\n", result.stored, kCount, result.failed,
                qPrintable(rejected));
    std::printf("ProcessResponseFile: %lld ms (target under 2000 ms)\n", static_cast<long long>(ms));
    return result.ok() && result.stored == kCount && rejected.toInt() == kCount / 10 ? 0 : 1;
}
