#pragma once
#include <QString>

// The key of every test database file (TestSession's): a session's data folder keeps it in its key
// file (DatabaseKey), so the programs a test starts on the folder open it as an installation's.
inline QString testDatabaseKey()
{
    return QStringLiteral("kunci-uji-5e1f0c");
}
