#pragma once
#include "core/Outcome.h"

#include <QList>
#include <QString>
#include <optional>

class Database;

// The connection log (table log_koneksi): one entry per communication run, with the run's report.
// Read by the communication window and the command line; an entry is deleted only on the user's
// explicit request, one at a time.
class ConnectionLog
{
public:
    struct Entry
    {
        QString id;       // ddMMyyyyHHmmss of the run's start
        QString sendDate; // when the entry was written, as stored ("yyyy-MM-dd HH:mm:ss")
        QString sendBy;   // the user's name; the stored user id when the user is gone
        QString report;   // the run report (isi); empty in entries()
    };

    explicit ConnectionLog(Database& db) : m_db(db) {}

    // Every entry, newest first, without the reports (they can be long and a list shows dates).
    QList<Entry> entries();
    // One entry with its report; nullopt when there is none with that id.
    std::optional<Entry> entry(const QString& id);
    // Deletes the entry with that id; a failure says whether there was none or the delete failed.
    Outcome remove(const QString& id);

    // What a list shows of a stored send_date: day first ("01/03/2026 09:05:07"); anything that is
    // no stored date-time as it is.
    static QString displayDate(const QString& stored);

private:
    Database& m_db;
};
