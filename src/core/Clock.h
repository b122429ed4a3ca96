#pragma once
#include <QDateTime>

// The source of "now" and of random draws, so that times written into files and log ids, and
// random file names, can be fixed in tests.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // A draw in [0, 1).
    virtual double random() = 0;

    QDate today() const { return now().date(); }
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override;
    double random() override;
};
