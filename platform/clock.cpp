/*
 * Gives the local time from one shared replaceable function, falling back to the system clock
 * while that function is empty.
 */
#include "platform/clock.h"

namespace {
std::function<QDateTime()>& overrideClock() {
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

namespace clock_source {

QDateTime now() {
    const auto& clock = overrideClock();
    return clock ? clock() : QDateTime::currentDateTime();
}

void setOverride(std::function<QDateTime()> clock) {
    overrideClock() = std::move(clock);
}

} // namespace clock_source
