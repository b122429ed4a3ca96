#pragma once
#include <QString>

class Prompter;

// The browsing row set of a child window (the slip entry form) as the navigation bar sees it.
// Like a database cursor it has a position before the first row (atStart) and one after the
// last row (atEnd); an empty set is at both. The window that implements it owns the rows.
class RecordBrowser
{
public:
    virtual ~RecordBrowser() = default;

    virtual void first() = 0;
    virtual void previous() = 0;
    virtual void next() = 0;
    virtual void last() = 0;
    virtual bool atStart() const = 0;
    virtual bool atEnd() const = 0;
    // Shows the current row's values in the window's fields.
    virtual void showFields() = 0;

    // Runs one key of the navigation bar ("Top", "Prev", "Next", "Bottom", "List"). Moving past
    // either end lands on the end row; a key that finds nothing to move to says "Tidak ada data!"
    // through `prompter`. The fields are shown again after every key, whatever happened.
    void navigate(const QString& key, Prompter& prompter);

    static QString noDataMessage();
};
