/*
 * Keeps one replaceable clock and one replaceable random source in function-local statics. Each
 * getter calls the chosen function when one is set, and otherwise falls back to the system clock
 * or a securely seeded generator.
 */
#include "Dev/Plugins/common/WizardClock.h"

#include <QRandomGenerator>

namespace WizardClock {

namespace {

std::function<QDateTime()>& clock() {
    static std::function<QDateTime()> chosen;
    return chosen;
}

std::function<double()>& random() {
    static std::function<double()> chosen;
    return chosen;
}

} // namespace

QDateTime Now() {
    return clock() ? clock()() : QDateTime::currentDateTime();
}

void SetClock(std::function<QDateTime()> chosen) {
    clock() = std::move(chosen);
}

double Rnd() {
    if (random()) {
        // A source outside 0 to 1 would index past a wizard's lists.
        const double value = random()();
        return value >= 0.0 && value < 1.0 ? value : 0.0;
    }
    // Seeded once, on the first call without a chosen source; generateDouble stays within 0 up to
    // 1.
    static QRandomGenerator generator(QRandomGenerator::securelySeeded());
    return generator.generateDouble();
}

void SetRandom(std::function<double()> source) {
    random() = std::move(source);
}

} // namespace WizardClock
