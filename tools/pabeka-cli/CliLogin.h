#pragma once
#include <QStringList>

struct Session;

// Who runs a command, and whether the division lets them: a person of the branch or a service
// token, checked on the command's open database before it reads or changes anything.
//
// A person: --user NAME (or PABEKA_USER); the password from one line of standard input
// (--password-stdin, unless the command reads a password of its own there), PABEKA_PASSWORD, or
// the terminal without echo. The same check as the window's login (LoginService).
// A service token: --token-file FILE (or PABEKA_TOKEN_FILE), a file only its owner may read
// (ServiceTokens). Options come before the environment; PABEKA_USER before PABEKA_TOKEN_FILE.
//
// On success the session carries the login (userId and userName, or serviceToken) with origin
// CommandLine. A password shorter than new ones may be still logs in, with one line on standard
// error asking for a new one.
namespace CliLogin {
// 0 when the running command may go on. Otherwise the reason is printed and the exit code
// returned: 2 for contradicting options, 3 for a failed login or a refused command.
int admit(Session& session, const QStringList& args);
} // namespace CliLogin
