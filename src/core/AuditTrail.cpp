/*
 * Writes and reads the audit table. Every write goes through write(): it binds the same seven
 * leading values (time, user, service token, origin, OS account, host, action text), then the
 * object, in one insert per object. Readers get a WHERE clause with bound parameters from where()
 * and select the fixed columns() list. cells() turns a row into display text. The OS account and
 * host name are looked up once per process and kept.
 */
#include "core/AuditTrail.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "db/Database.h"
#include "db/Statement.h"

#include <QDateTime>
#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

namespace {
// A name typed at a refused login may be anything; the trail keeps a line's worth of it.
constexpr int kMaxNameLength = 100;

QString osAccount()
{
    // The effective uid's password entry is used. The USER environment variable stands in when
    // there is no entry or no name.
    static const QString account = [] {
        if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
            return QString::fromLocal8Bit(pw->pw_name);
        return qEnvironmentVariable("USER");
    }();
    return account;
}

QString hostName()
{
    static const QString host = QSysInfo::machineHostName();
    return host;
}
} // namespace

QString AuditTrail::text(Action action)
{
    switch (action) {
    case Action::SaveSlip:
        return QStringLiteral("Simpan SSPCP");
    case Action::BuildSlip:
        return QStringLiteral("Bentuk EDIFACT");
    case Action::CancelSlip:
        return QStringLiteral("Batal EDIFACT");
    case Action::ResendSlip:
        return QStringLiteral("Kirim ulang");
    case Action::Communicate:
        return QStringLiteral("Komunikasi");
    case Action::DeleteSlip:
        return QStringLiteral("Hapus SSPCP");
    case Action::RestoreSlip:
        return QStringLiteral("Restore SSPCP");
    case Action::ImportSlip:
        return QStringLiteral("Impor SSPCP");
    case Action::ExportFlat:
        return QStringLiteral("Ekspor flat");
    case Action::Backup:
        return QStringLiteral("Backup");
    case Action::Compact:
        return QStringLiteral("Compact database");
    case Action::AddUser:
        return QStringLiteral("Tambah pengguna");
    case Action::ChangeUser:
        return QStringLiteral("Ubah pengguna");
    case Action::ChangePassword:
        return QStringLiteral("Ubah password");
    case Action::DeactivateUser:
        return QStringLiteral("Hapus pengguna");
    case Action::ChangeSetting:
        return QStringLiteral("Ubah setting");
    case Action::Login:
        return QStringLiteral("Login");
    case Action::LoginRefused:
        return QStringLiteral("Login ditolak");
    }
    // Reached only for a value outside the enumerators listed.
    return {};
}

QString AuditTrail::originText(Session::Origin origin)
{
    return origin == Session::Origin::CommandLine ? QStringLiteral("Baris perintah") : QStringLiteral("Jendela");
}

bool AuditTrail::record(Session& session, Action action, const QString& object)
{
    // The session's user is the default actor.
    return record(session, action, object, session.userName);
}

bool AuditTrail::record(Session& session, Action action, const QString& object, const QString& user)
{
    return write(session, action, {object}, user);
}

bool AuditTrail::recordEach(Session& session, Action action, const QStringList& objects)
{
    return write(session, action, objects, session.userName);
}

std::function<bool(const QStringList&)> AuditTrail::recorder(Session& session, Action action)
{
    // The returned function refers to `session` and must not be called after that Session is gone.
    return [&session, action](const QStringList& objects) { return recordEach(session, action, objects); };
}

bool AuditTrail::write(Session& session, Action action, const QStringList& objects, const QString& user)
{
    // Empty texts are stored as NULL. That is what lets coalesce in columns() show the service
    // token when no user name was written.
    const auto orNull = [](const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    Statement insert(session.db,
                     QStringLiteral("INSERT INTO log_audit (waktu, pengguna, token_layanan, asal, akun_os, host, aksi, "
                                    "objek) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // The user name is trimmed, then cut to kMaxNameLength characters.
    const QVariantList who{session.clock.now(),
                           orNull(user.trimmed().left(kMaxNameLength)),
                           orNull(session.serviceToken),
                           originText(session.origin),
                           orNull(osAccount()),
                           orNull(hostName()),
                           text(action)};
    // An empty object list writes nothing and returns true. If an insert fails midway, the rows
    // already inserted stay written.
    for (const QString& object : objects) {
        // The one prepared insert is reset before each new set of bindings.
        insert.reset();
        // The shared values are copied and the object is added as the eighth value.
        insert.bindAll(QVariantList(who) << orNull(object));
        if (!insert.exec()) {
            qCWarning(lcCore).noquote() << "audit row" << text(action) << object << "not written:" << insert.error();
            return false;
        }
    }
    return true;
}

QString AuditTrail::columns()
{
    // rowid comes first because readers use column 0 as the row's id.
    return QStringLiteral("rowid, waktu, coalesce(pengguna, token_layanan), asal, akun_os, host, aksi, objek");
}

QString AuditTrail::where(const Filter& filter, QVariantList* params)
{
    QStringList conditions;
    // `from` is inclusive.
    if (filter.from.isValid()) {
        conditions << QStringLiteral("waktu >= ?");
        *params << filter.from.toString(Qt::ISODate);
    }
    if (filter.to.isValid()) {
        // Moving `to` one day on with a strict "<" lets the whole of the `to` day through.
        conditions << QStringLiteral("waktu < ?");
        *params << filter.to.addDays(1).toString(Qt::ISODate);
    }
    if (!filter.user.trimmed().isEmpty()) {
        // The user is matched without regard to case against the name or the service token. Each
        // "?" needs its own value, so the trimmed user is bound twice.
        conditions << QStringLiteral("(lower(pengguna) = lower(?) OR lower(token_layanan) = lower(?))");
        *params << filter.user.trimmed() << filter.user.trimmed();
    }
    if (!filter.object.trimmed().isEmpty()) {
        conditions << QStringLiteral("objek = ?");
        *params << filter.object.trimmed();
    }
    // "1 = 1" keeps "WHERE %1" valid when the filter sets nothing.
    return conditions.isEmpty() ? QStringLiteral("1 = 1") : conditions.join(QStringLiteral(" AND "));
}

bool AuditTrail::list(Database& db, const Filter& filter, QList<Row>* rows, QString* error)
{
    QVariantList params;
    const QString condition = where(filter, &params);
    Statement st(
        db,
        QStringLiteral("SELECT %1 FROM log_audit WHERE %2 ORDER BY waktu DESC, rowid DESC").arg(columns(), condition));
    st.bindAll(params);
    // The output is cleared first. On an error it may still hold the rows read before the failure.
    rows->clear();
    while (st.next())
        rows->append({st.value(0).toLongLong(), st.text(1), st.text(2), st.text(3), st.text(4), st.text(5), st.text(6),
                      st.text(7)});
    if (!st.error().isEmpty()) {
        if (error)
            *error = st.error();
        return false;
    }
    return true;
}

QStringList AuditTrail::captions()
{
    return {QStringLiteral("Waktu"), QStringLiteral("Pengguna"), QStringLiteral("Asal"), QStringLiteral("Akun OS"),
            QStringLiteral("Host"),  QStringLiteral("Aksi"),     QStringLiteral("Objek")};
}

QStringList AuditTrail::cells(const Row& row)
{
    // A time that does not parse in the stored format is shown as stored.
    const QDateTime time = QDateTime::fromString(row.time, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return {time.isValid() ? time.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : row.time,
            row.user,
            row.origin,
            row.osAccount,
            row.host,
            row.action,
            row.object};
}
