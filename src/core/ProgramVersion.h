#pragma once
#include <QString>

// The program's version, as the build names it (the project version of CMakeLists.txt): one
// number for the windows, the command line, ver.ini and the package.
struct ProgramVersion
{
    static QString text();
};
