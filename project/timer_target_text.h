#pragma once

#include <QString>

#include <cstdint>

// The timer region's target date and time as the project file carries them: "yyyy-MM-dd"
// and "HH:mm:ss" when written; when read, also "yyyy/M/d", "yyyy-M-d" and "H:mm:ss" as
// files from other locales hold them.

// The target's date text, or an empty text when year, month and day make no valid date.
QString target_date_text(const uint16_t (&target)[6]);
// The target's time text, or an empty text when hour, minute and second make no valid time.
QString target_time_text(const uint16_t (&target)[6]);

// Store a date or time text into the target; false (target unchanged) when it does not parse.
bool read_target_date(const QString& text, uint16_t (&target)[6]);
bool read_target_time(const QString& text, uint16_t (&target)[6]);
