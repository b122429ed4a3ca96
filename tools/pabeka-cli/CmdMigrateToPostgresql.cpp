/*
 * Registers migrate-to-postgresql, which copies the file database of a data folder into an empty
 * PostgreSQL database through MoveToServer. The server is parsed and the password settled first. A
 * CliSession is then opened briefly for its checks. Finally the copy runs with per-table progress
 * and ends with a summary of tables, rows and time.
 */
#include "CliCommand.h"
#include "CliSession.h"
#include "PasswordInput.h"
#include "core/DataFolder.h"
#include "core/DatabaseKey.h"
#include "core/DatabaseLocation.h"
#include "setup/MoveToServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

namespace {
int runMigrateToPostgresql(const QStringList& args)
{
    const QString command = QStringLiteral("migrate-to-postgresql");
    const QString conninfo = Cli::option(args, QStringLiteral("--pg-conninfo"));
    // The target server must be named before anything else is read.
    if (conninfo.isEmpty())
        return Cli::usageError(command, QStringLiteral("Server tujuan harus disebut dengan --pg-conninfo \"host=... "
                                                       "dbname=... user=...\"."));
    DatabaseLocation server;
    QString password;
    QString error;
    // The password may come from the connection string and then be replaced by --pg-password or
    // its other sources.
    if (!DatabaseLocation::fromConninfo(conninfo, &server, &password, &error)) {
        Cli::err() << error << Qt::endl;
        return 1;
    }
    if (const QString given = passwordOption(args, QStringLiteral("--pg-password"), "PABEKA_PG_PASSWORD",
                                             QStringLiteral("Password server database"));
        !given.isEmpty())
        password = given;
    // dataDir is resolved from the arguments and the application directory, independently of the
    // session.
    const QString dataDir = DataFolder::resolve(args, QCoreApplication::applicationDirPath());
    {
        // Moving the branch's database is the Administrator's, checked on the database it moves.
        CliSession cli(args);
        // The braces end the session before MoveToServer starts; a failed open returns the
        // session's own code.
        if (!cli.open())
            return cli.failureCode();
    }

    MoveToServer move(dataDir, server, password);
    // The same key-file choice as init lets MoveToServer open the file database.
    move.setKeyFile(DatabaseKey::named(args));
    // Prints a running line while copied is below total and a final line otherwise; e.g. 500 of
    // 1200 prints a progress line, while 1200 of 1200 prints the tersalin line.
    move.setProgress([](const QString& table, qint64 copied, qint64 total) {
        if (copied < total)
            Cli::out() << "  " << table << ": " << copied << " dari " << total << " baris ..." << Qt::endl;
        else
            Cli::out() << "  " << table << ": " << total << " baris tersalin" << Qt::endl;
    });
    Cli::out() << "Menyalin " << DataFolder::databasePath(dataDir) << " ke " << server.shownName(dataDir) << " ..."
               << Qt::endl;
    QElapsedTimer timer;
    timer.start();
    if (!move.run(&error)) {
        Cli::err() << error << Qt::endl;
        return 1;
    }
    // Rows are summed over copied() for the summary; the table count is copied().size().
    qint64 rows = 0;
    for (const MoveToServer::TableCount& t : move.copied())
        rows += t.rows;
    // Elapsed milliseconds are shown as seconds with one decimal; e.g. 12345 ms prints 12.3.
    Cli::out() << "Selesai: " << move.copied().size() << " tabel, " << rows << " baris, dalam "
               << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " detik." << Qt::endl
               << "Folder data " << dataDir << " kini memakai database di server " << server.shownName(dataDir) << "."
               << Qt::endl
               << "File " << DataFolder::databasePath(dataDir)
               << " dibiarkan seperti semula dan tidak dipakai lagi; simpan atau hapus sesuai kebijakan cabang."
               << Qt::endl;
    return 0;
}

CliCommandRegistrar
    reg({QStringLiteral("migrate-to-postgresql"),
         QStringLiteral("--pg-conninfo \"host=... port=... dbname=... user=... sslmode=...\" "
                        "[--pg-password PASSWORD|-] [--data-dir DIR]"),
         QStringLiteral("Memindahkan seluruh isi database file folder data (semua tabel dan baris) ke database "
                        "PostgreSQL yang masih kosong, dalam satu transaksi; database server yang sudah berisi "
                        "tabel ditolak tanpa perubahan. Sesudah berhasil, pabeka.ini menyebut server itu dan file "
                        "database lama dibiarkan utuh tetapi tidak dipakai lagi. Tutup Pabeka pada folder ini "
                        "selama pemindahan.\n"
                        "      Password server (--pg-password, '-' untuk membacanya dari input standar, "
                        "PABEKA_PG_PASSWORD, atau di --pg-conninfo) disimpan di pabeka.pgpass yang hanya dapat "
                        "dibaca pemiliknya, tidak di pabeka.ini."),
         {{QStringLiteral("pg-conninfo"), QStringLiteral("KONEKSI")},
          {QStringLiteral("pg-password"), QStringLiteral("PASSWORD")}},
         Command::Settings,
         runMigrateToPostgresql});
} // namespace
