#pragma once

#include <QDateTime>
#include <QString>

// A moment as the user's notices show it: the short date of the interface's locale, a blank
// and its long time; at exactly midnight the time is left out.
QString short_date_long_time_text(const QDateTime& moment);
