/*
 * Real time and the process-wide random generator behind the Clock interface.
 */
#include "core/Clock.h"

#include <QRandomGenerator>

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

double SystemClock::random()
{
    return QRandomGenerator::global()->generateDouble();
}
