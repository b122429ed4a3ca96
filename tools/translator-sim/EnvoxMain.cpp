// ENVOX.EXE: the stand-in translator's own program. Prints what is queued and what the simulated
// office holds, then exits.
#include "SimFolder.h"
#include "SimStore.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QTextStream>

namespace {
// Prints the item count, then the reference of each item in the store under `store`. subfolder
// creates a missing folder, so listing also leaves empty store folders behind.
void list(QTextStream& out, const SimFolder& folder, const QString& title, const QString& store)
{
    const QList<QJsonObject> items = SimStore(folder.subfolder(store)).all();
    out << title << ": " << items.size() << '\n';
    for (const QJsonObject& item : items)
        out << "  " << item.value(QStringLiteral("reference")).toString() << '\n';
}
} // namespace

// Everything is relative to this executable's own folder. The stores are listed in this order:
// queue, office/received, office/pending, inbox. The exit code is always 0.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const SimFolder folder(QCoreApplication::applicationDirPath());
    QTextStream out(stdout);
    out << "Translator EDI (simulasi) di " << folder.root() << '\n';
    list(out, folder, QStringLiteral("Antrian"), QStringLiteral("queue"));
    list(out, folder, QStringLiteral("Diterima kantor"), QStringLiteral("office/received"));
    list(out, folder, QStringLiteral("Jawaban tertunda"), QStringLiteral("office/pending"));
    list(out, folder, QStringLiteral("Respon belum diekstrak"), QStringLiteral("inbox"));
    return 0;
}
