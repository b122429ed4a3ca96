// Writes one batch flat file of 10,000 slips and prints how long the writer took (target: under
// one second on the project's 2-core machine).
#include "db/Statement.h"
#include "db/Transaction.h"
#include "edifact/FlatFileWriter.h"
#include "edifact/TranslatorRunner.h"
#include "support/TestSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

// The exit code is 1 when the test database can't be made, when an insert fails or when the batch
// write fails; it is also 1 when the write succeeds but takes 1000 ms or more.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr int kSlips = 10000;
    QTextStream out(stdout);

    TestSession t;
    if (!t.ok()) {
        out << "database could not be made\n";
        return 1;
    }
    // The batch writer only needs the translator to be installed, not to run.
    QTemporaryDir translator;
    QFile envox(translator.path() + QStringLiteral("/ENVOX.EXE"));
    envox.open(QIODevice::WriteOnly);
    envox.close();
    t.setSetting(QStringLiteral("Direktori ENVOX"), translator.path() + QLatin1Char('/'));
    t.setSetting(QStringLiteral("nama_bank"), QStringLiteral("Bank Contoh Sejahtera"));
    t.setSetting(QStringLiteral("cabang"), QStringLiteral("Cabang Jakarta Pusat"));
    t.setSetting(QStringLiteral("npwp"), QStringLiteral("013456789012000"));
    // This KODK row pairs office 040300, the KOD_KPBC of every generated slip, with EDI040300.
    t.db().exec(QStringLiteral("insert into KODK (KOD_KPBC, NOM_KPBC) values ('040300', 'EDI040300')"));

    QStringList cars;
    {
        // All 10,000 inserts share one transaction, committed only after the loop, and reuse one
        // prepared statement.
        Transaction tx(t.db());
        Statement insert(
            t.db(),
            QStringLiteral(
                "insert into SSPCP (KOD_BANK, LOK_BANK, REF_BANK, TAN_RB, TRA, KOD_KPBC, KOD_P, JENPENNEG, NTB, NTPN, "
                "TAN_C, WAK_C, KOD_IM, REG_IM, TAN_AP, NOM_AP, NPWP_IM, NAM_IM, ALA1_IM, ALA2_IM, JUM_P1, JUM_P16, "
                "NPWP16, JUM_P19, NPWP19, N_SPKBM, T_SPKBM, UR_CICIL) "
                "values ('008', '0101', ?, '2026-03-01', 'READY', '040300', ?, '01', ?, '0A1B2C3D4E5F6G7H', "
                "'2026-03-01', "
                "'09:05', '040300', '123456', '20260215', '000777', '012345678901000', 'PT CONTOH MAKMUR SENTOSA', "
                "'JL. MERDEKA NO. 1', 'JAKARTA PUSAT', ?, ?, '012345678901000', ?, '012345678901000', 'SPKBM-1', "
                "'2026-02-20', '2')"));
        for (int i = 1; i <= kSlips; ++i) {
            // The six-digit zero-padded slip number becomes REF_BANK, so i = 42 gives "000042".
            const QString ref = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
            insert.reset();
            // Values follow the placeholders in order: REF_BANK, KOD_P (9 for every third slip,
            // else 1), NTB, JUM_P1, JUM_P16, JUM_P19; i = 3 gives KOD_P 9 and JUM_P1 1500003.0.
            insert.bindAll({ref, i % 3 == 0 ? 9 : 1, QStringLiteral("NTB%1").arg(i), 1500000.0 + i, 150000.0, 37500.0});
            if (!insert.exec()) {
                out << "insert failed: " << insert.error() << '\n';
                return 1;
            }
            // Each key is bank code, location, reference and the date as ddMMyyyy, so i = 42 gives
            // "008010100004201032026"; the list is the writer's selection.
            cars << QStringLiteral("0080101") + ref + QStringLiteral("01032026");
        }
        tx.commit();
    }

    TranslatorRunner runner(t.session());
    FlatFileWriter writer(t.session(), runner);
    QTemporaryDir target;
    QString file;
    QElapsedTimer timer;
    // Only WriteBatchFlat is timed, not the setup or the inserts.
    timer.start();
    const bool ok = writer.WriteBatchFlat(cars, target.path(), &file);
    const qint64 ms = timer.elapsed();
    if (!ok) {
        out << "batch write failed: " << writer.lastError() << '\n';
        return 1;
    }
    out << "batch flat file of " << kSlips << " slips: " << ms << " ms, " << QFileInfo(file).size() << " bytes\n";
    return ms < 1000 ? 0 : 1;
}
