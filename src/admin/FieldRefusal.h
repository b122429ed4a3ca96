#pragma once
#include <QString>

// Why a row of reference data cannot be stored: the message the user is shown and the column
// (schema name, "KOD_KPBC") whose box should take the focus. An empty column leaves the focus where
// it is. A default-constructed refusal means the row is acceptable.
struct FieldRefusal
{
    QString column;
    QString message;

    explicit operator bool() const { return !message.isEmpty(); }
};
