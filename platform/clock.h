#pragma once

#include <QDateTime>

#include <functional>

// The local clock, replaceable so that tests see a fixed time.
namespace clock_source {

QDateTime now();
// Installs a clock; an empty function restores the system clock.
void setOverride(std::function<QDateTime()> clock);

} // namespace clock_source
