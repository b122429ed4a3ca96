/*
 * Registers the delete command, which removes all named CARs in one all-or-nothing SlipDeletion
 * call and then explains the single result once per CAR.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "maintenance/SlipDeletion.h"

namespace {
int runDelete(const QStringList& args)
{
    const QStringList cars = Cli::positional(args);
    if (cars.isEmpty())
        return Cli::usageError(QStringLiteral("delete"), QStringLiteral("Sebutkan CAR SSPCP yang akan dihapus."));
    CliSession cli(args);
    if (!cli.open())
        return cli.failureCode();
    // One Result covers the whole list: deleted is true only if every CAR went, and refusedCar
    // names the one that blocked the rest.
    const SlipDeletion::Result result = SlipDeletion(cli.session()).remove(cars);
    // For each CAR the output is one of four things: success, a general error, the blocking CAR's
    // own reason (missing when refusedStatus is empty, otherwise its status), or a pointer to the
    // blocking CAR.
    for (const QString& car : cars) {
        if (result.deleted)
            Cli::out() << car << ": dihapus" << Qt::endl;
        else if (!result.error.isEmpty())
            Cli::out() << car << ": tidak dihapus: " << result.error << Qt::endl;
        else if (car == result.refusedCar)
            Cli::out() << car << ": tidak dihapus: "
                       << (result.refusedStatus.isEmpty() ? QStringLiteral("tidak ada di database")
                                                          : QStringLiteral("berstatus ") + result.refusedStatus)
                       << Qt::endl;
        else
            Cli::out() << car << ": tidak dihapus: " << result.refusedCar << " tidak dapat dihapus" << Qt::endl;
    }
    return result.deleted ? 0 : 1;
}

CliCommandRegistrar
    reg({QStringLiteral("delete"),
         QStringLiteral("CAR... [--data-dir DIR]"),
         QStringLiteral("Menghapus SSPCP berstatus EDIT atau READY (semua atau tidak sama sekali; "
                        "respon tetap), satu baris hasil per SSPCP. Keluar bukan 0 bila tidak dihapus."),
         {},
         Command::DeleteSlips,
         runDelete});
} // namespace
