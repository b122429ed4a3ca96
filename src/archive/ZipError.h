#pragma once
#include <QString>

// An error of the zip wrapper as callers have always received it: a number, the routine that
// raised it and a description. A default-constructed value means "no error".
struct ZipError
{
    // Application-defined object errors start at 0x80040000; the wrapper's own are 2001 and up.
    static constexpr qint64 DuplicateFile = 0x800407D1;
    static constexpr qint64 TooManyFiles = 0x800407D2;

    qint64 number = 0;
    QString source;
    QString description;

    bool isError() const { return number != 0; }
    explicit operator bool() const { return isError(); }
};
