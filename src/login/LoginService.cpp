#include "login/LoginService.h"

#include "core/AuditTrail.h"
#include "core/Log.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "login/PasswordHash.h"
#include "login/PasswordRule.h"

QString LoginService::failureMessage()
{
    return QStringLiteral("Username atau password yang anda masukkan salah, hubungi administrator anda !");
}

QString LoginService::failureTitle()
{
    return QStringLiteral("Peringatan salah username & password");
}

LoginService::Result LoginService::login(const QString& userName, const QString& password)
{
    Result result = findUser(userName, password);
    m_session.userId = result.userId;
    m_session.userName = result.ok ? userName.trimmed() : QString();
    // The refused row names the name typed (never the password), so attempts on an account show.
    AuditTrail::record(m_session, result.ok ? AuditTrail::Action::Login : AuditTrail::Action::LoginRefused,
                       userName.trimmed(), userName);
    if (!result.ok)
        m_session.prompter.ask(failureTitle(), failureMessage(), Prompter::Icon::None, Prompter::Buttons::Ok);
    return result;
}

LoginService::Result LoginService::findUser(const QString& userName, const QString& password)
{
    // User names are not unique in USER_LIST and, as in the databases this program inherited,
    // compare without regard to letter case; the first active row whose password matches wins.
    Statement q(m_session.db, QStringLiteral("select User_id, Password, Full_name, Division from USER_LIST "
                                             "where UserName = ? collate nocase and is_active = -1 order by User_id"));
    q.bind(1, userName);
    while (q.next()) {
        const QVariant stored = q.value(1);
        if (stored.isNull())
            continue;
        const QString storedText = Database::toText(stored);
        const bool typedPassword = !PasswordHash::isHash(storedText);
        const bool matches = typedPassword ? storedText == password : PasswordHash::verify(storedText, password);
        if (!matches)
            continue;
        Result result;
        result.ok = true;
        result.userId = q.text(0);
        result.fullName = q.text(2);
        result.division = q.text(3);
        result.passwordTooShort = PasswordRule::tooShort(password);
        if (typedPassword)
            replaceTypedPassword(result.userId, storedText, password);
        return result;
    }
    if (!q.error().isEmpty())
        qCWarning(lcCore).noquote() << "login query failed:" << q.error();
    return {};
}

void LoginService::replaceTypedPassword(const QString& userId, const QString& typed, const QString& password)
{
    const QString hashed = PasswordHash::hash(password);
    if (hashed.isEmpty()) {
        qCWarning(lcCore) << "typed password of user" << userId << "kept: hashing failed";
        return;
    }
    // Compare-and-set, so a password changed meanwhile by the users window is not overwritten.
    if (!m_session.db.exec(QStringLiteral("update USER_LIST set Password = ? where User_id = ? and Password = ?"),
                           {hashed, userId.toLongLong(), typed}))
        qCWarning(lcCore) << "typed password of user" << userId << "could not be replaced by its hash";
}
