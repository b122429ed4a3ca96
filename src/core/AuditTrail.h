#pragma once
#include "core/Session.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Who did what, table log_audit: one row per change, naming the acting user (or the service
// credential of a command line run), where it ran (window or command line, the operating-system
// account and host), the action and its object (a slip's CAR, a user name, a setting key, a
// file name). Rows are only ever added; the database refuses to change or remove them.
//
// The logic that makes a change records it, inside the change's transaction where there is one,
// so the window and pabeka-cli leave the same rows and a change that is rolled back leaves none.
// Nothing secret is written: callers pass names, never passwords, keys or tokens' values.
class AuditTrail
{
public:
    enum class Action {
        SaveSlip,
        BuildSlip,
        CancelSlip,
        ResendSlip,
        Communicate,
        DeleteSlip,
        RestoreSlip,
        ImportSlip,
        ExportFlat,
        Backup,
        Compact,
        AddUser,
        ChangeUser,
        ChangePassword,
        DeactivateUser,
        ChangeSetting,
        Login,
        LoginRefused,
    };

    // One stored row, as `audit list` and the audit window show it.
    struct Row
    {
        qint64 id = 0;
        QString time; // "yyyy-MM-dd HH:mm:ss"
        QString user; // the login name, or the service credential's name
        QString origin;
        QString osAccount;
        QString host;
        QString action;
        QString object;
    };

    // Which rows to list; empty members do not narrow the list.
    struct Filter
    {
        QDate from;
        QDate to;
        QString user;   // login or credential name, letter case ignored
        QString object; // a slip's CAR (or any other object), exactly
    };

    // Writes one row for `session`'s user. False (logged) when the database refused it; callers
    // inside a transaction then let the change fail with it.
    static bool record(Session& session, Action action, const QString& object);
    // The same with the acting user named by the caller: a refused login names the name typed.
    static bool record(Session& session, Action action, const QString& object, const QString& user);

    // One row for each of `objects` (the slips a delete, restore or import touched), in one go.
    static bool recordEach(Session& session, Action action, const QStringList& objects);
    // recordEach() for `action`, for work that hands over what it touched when it is done.
    static std::function<bool(const QStringList&)> recorder(Session& session, Action action);

    // The action's text as stored and shown (Indonesian).
    static QString text(Action action);
    static QString originText(Session::Origin origin);

    // The rows `filter` picks, newest first. False (with the engine's text in *error) when the
    // query fails.
    static bool list(Database& db, const Filter& filter, QList<Row>* rows, QString* error = nullptr);
    // The condition and its values that pick `filter`'s rows, for lists reading a page at a time.
    static QString where(const Filter& filter, QVariantList* params);
    // The columns of a row in the order Row holds them, for the same lists.
    static QString columns();
    // The column captions of a shown list (Indonesian), in Row's order after the id.
    static QStringList captions();
    // A Row's cells in captions() order, the time shown day first ("dd/MM/yyyy HH:mm:ss").
    static QStringList cells(const Row& row);

private:
    static bool write(Session& session, Action action, const QStringList& objects, const QString& user);
};
