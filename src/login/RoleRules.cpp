#include "login/RoleRules.h"

namespace {
bool is(const QString& division, QLatin1String name)
{
    return division.trimmed().compare(name, Qt::CaseInsensitive) == 0;
}
} // namespace

QStringList RoleRules::disabledMainKeys(const QString& division)
{
    if (is(division, QLatin1String("Checker")))
        return {QStringLiteral("data_importir"), QStringLiteral("user"), QStringLiteral("preference")};
    if (is(division, QLatin1String("Maker")))
        return {QStringLiteral("edifact"), QStringLiteral("connection"),  QStringLiteral("data_importir"),
                QStringLiteral("user"),    QStringLiteral("maintenance"), QStringLiteral("preference")};
    return {};
}

QStringList RoleRules::disabledEntryKeys(const QString& division)
{
    // A division that may not create a slip may not copy one either (a copy is a new slip); and
    // whoever may start editing a slip may also undo, the only way to leave it unsaved.
    if (is(division, QLatin1String("Checker")))
        return {QStringLiteral("new"), QStringLiteral("Copy"), QStringLiteral("preprint")};
    if (is(division, QLatin1String("Maker")))
        return {QStringLiteral("Copy"), QStringLiteral("preprint"), QStringLiteral("respon"),
                QStringLiteral("import_file")};
    return {};
}
