#pragma once

#include <QDateTime>
#include <functional>

// The time and the chance the wizards read (dates written into pages,
// calendars of the current month, random image numbers), both replaceable so
// a test can fix them. Each plug-in library has its own.
namespace WizardClock {

// The time now: the system clock unless SetClock chose another.
QDateTime Now();
// Replaces the clock; an empty function restores the system clock.
void SetClock(std::function<QDateTime()> clock);

// A random number from 0 up to, not including, 1: from a generator seeded
// once per library unless SetRandom chose another source.
double Rnd();
// Replaces the random source; an empty function restores the generator.
void SetRandom(std::function<double()> source);

} // namespace WizardClock
