#pragma once
#include "core/Clock.h"

#include <QList>

// A clock that says what the test tells it; random draws come from a list, then repeat 0.5.
class FixedClock : public Clock
{
public:
    explicit FixedClock(const QDateTime& now = QDateTime(QDate(2026, 3, 1), QTime(9, 5, 7))) : m_now(now) {}

    QDateTime now() const override { return m_now; }
    double random() override { return m_draws.isEmpty() ? 0.5 : m_draws.takeFirst(); }

    void set(const QDateTime& now) { m_now = now; }
    void advance(int seconds) { m_now = m_now.addSecs(seconds); }
    void queueDraws(const QList<double>& draws) { m_draws += draws; }

private:
    QDateTime m_now;
    QList<double> m_draws;
};
