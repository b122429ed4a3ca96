/*
 * Reads and writes rows of SETTING and reads USER_LIST through the database's lookup and exec.
 */
#include "core/Settings.h"

#include "db/Database.h"

QString Settings::value(const QString& settingId) const
{
    return m_db.lookup(QStringLiteral("select setting_value as value_1 from setting where setting_id=?"), {settingId});
}

bool Settings::setValue(const QString& settingId, const QString& value)
{
    if (!m_db.exec(QStringLiteral("update setting set setting_value=? where setting_id=?"), {value, settingId}))
        return false;
    // An update that matches no row still succeeds, so changes() is what tells a missing key
    // apart.
    return m_db.changes() > 0;
}

QString Settings::userFullName(const QString& userId) const
{
    return m_db.lookup(QStringLiteral("select full_name as value_1 from user_list where user_id=?"),
                       {userId.toLongLong()});
}
