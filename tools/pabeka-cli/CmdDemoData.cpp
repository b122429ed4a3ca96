/*
 * Registers demo-data, which adds a number of generated slips to the database through DemoData and
 * reports how long the insert took.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "slips/DemoData.h"

#include <QElapsedTimer>

namespace {
int runDemoData(const QStringList& args)
{
    bool ok = false;
    // A missing --slips gives an empty string, which fails toInt, so the option is effectively
    // required; 0 is accepted and adds nothing.
    const int count = Cli::option(args, QStringLiteral("--slips")).toInt(&ok);
    if (!ok || count < 0)
        return Cli::usageError(QStringLiteral("demo-data"),
                               QStringLiteral("--slips harus bilangan bulat 0 atau lebih."));
    // Seed defaults to 1 when --seed is absent; a non-numeric value converts to 0 rather than
    // being rejected.
    const quint32 seed = Cli::option(args, QStringLiteral("--seed")).isEmpty()
                             ? 1u
                             : Cli::option(args, QStringLiteral("--seed")).toUInt();
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    QElapsedTimer timer;
    timer.start();
    QString error;
    // Slips are dated from the session clock's today; on failure the error text is passed on to
    // the user.
    if (!DemoData(cli.db(), seed).addSlips(count, cli.session().clock.today(), &error)) {
        Cli::err() << "Data contoh gagal dibuat, tidak ada yang ditambahkan: " << error << Qt::endl;
        return 1;
    }
    Cli::out() << count << " SSPCP contoh ditambahkan dalam " << timer.elapsed() << " ms" << Qt::endl;
    return 0;
}

CliCommandRegistrar
    reg({QStringLiteral("demo-data"),
         QStringLiteral("--slips N [--seed S] [--data-dir DIR]"),
         QStringLiteral("Menambahkan N SSPCP contoh (kode, pungutan, status dan tanggal beragam)."),
         {{QStringLiteral("slips"), QStringLiteral("N")}, {QStringLiteral("seed"), QStringLiteral("S")}},
         Command::ImportData,
         runDemoData});
} // namespace
