#pragma once
#include "support/PgTestServer.h"
#include "support/TestSession.h"

#include <QtTest>

// For a test program whose every test runs once on the encrypted file and once on a server:
// its initTestCase_data() calls addRows(), its init() calls PABEKA_REQUIRE_ENGINE(), and its tests
// make their session with TestSession(BothEngines::current()).
namespace BothEngines {
inline void addRows()
{
    QTest::addColumn<bool>("server");
    QTest::newRow("berkas") << false;
    QTest::newRow("server") << true;
}

inline TestSession::Backend current()
{
    QFETCH_GLOBAL(bool, server);
    return server ? TestSession::Backend::Server : TestSession::Backend::File;
}
} // namespace BothEngines

// The server row needs a server (see PABEKA_REQUIRE_PG_SERVER).
#define PABEKA_REQUIRE_ENGINE()                                                                                        \
    do {                                                                                                               \
        if (BothEngines::current() == TestSession::Backend::Server)                                                    \
            PABEKA_REQUIRE_PG_SERVER();                                                                                \
    } while (false)
