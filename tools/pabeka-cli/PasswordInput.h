#pragma once
#include <QString>

// Reads a password from the terminal without echoing it, asking twice to catch typing errors;
// from a pipe it reads one line. Returns "" when nothing usable was given.
QString readPasswordFromInput(const QString& prompt);
