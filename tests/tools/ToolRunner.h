#pragma once
#include "support/TestLogin.h"

#include <QProcess>
#include <QStringList>

// Runs one of the built programs the way a person at a terminal without a display would, logged in
// as the test's Administrator (TestLogin).
struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// `alsoUnset` names further variables the program must not see (QT_QPA_PLATFORM, which the tests
// themselves run under).
inline ToolRun runTool(const QString& program, const QStringList& args, const QByteArray& input = {},
                       const QStringList& alsoUnset = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("PABEKA_DATA_DIR"));
    env.remove(QStringLiteral("PABEKA_TOKEN_FILE"));
    env.insert(QStringLiteral("PABEKA_USER"), TestLogin::user());
    env.insert(QStringLiteral("PABEKA_PASSWORD"), TestLogin::password());
    for (const QString& name : alsoUnset)
        env.remove(name);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PABEKA_BIN_DIR "/") + program, args);
    p.waitForStarted();
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}
