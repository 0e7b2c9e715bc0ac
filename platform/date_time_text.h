#pragma once

#include <QDateTime>
#include <QString>

// A moment as the user's notices show it: the system's short date, a blank and its long
// time; at exactly midnight the time is left out.
QString local_date_time_text(const QDateTime& moment);
