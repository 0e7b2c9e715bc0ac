/*
 * Converts between a target's six numbers and its text. Elements 0 to 2 hold year, month and day,
 * 3 to 5 hour, minute and second, and each function touches only its own half.
 */
#include "project/timer_target_text.h"

#include <QDate>
#include <QTime>

QString target_date_text(const uint16_t (&target)[6]) {
    const QDate date(target[0], target[1], target[2]);
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString target_time_text(const uint16_t (&target)[6]) {
    const QTime time(target[3], target[4], target[5]);
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

bool read_target_date(const QString& text, uint16_t (&target)[6]) {
    static const QString formats[] = {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy-M-d"),
                                      QStringLiteral("yyyy/M/d")};
    const QString trimmed = text.trimmed();
    // The first format that fits wins: "2024-3-5" fails the two-digit form and is taken by the
    // second.
    for (const QString& format : formats) {
        const QDate date = QDate::fromString(trimmed, format);
        // A year below 1 is refused, as a negative one would wrap in uint16_t.
        if (date.isValid() && date.year() > 0) {
            target[0] = uint16_t(date.year());
            target[1] = uint16_t(date.month());
            target[2] = uint16_t(date.day());
            return true;
        }
    }
    return false;
}

bool read_target_time(const QString& text, uint16_t (&target)[6]) {
    static const QString formats[] = {QStringLiteral("HH:mm:ss"), QStringLiteral("H:mm:ss")};
    const QString trimmed = text.trimmed();
    for (const QString& format : formats) {
        const QTime time = QTime::fromString(trimmed, format);
        // Elements are stored only after the whole text has parsed, so "24:00:00" changes nothing.
        if (time.isValid()) {
            target[3] = uint16_t(time.hour());
            target[4] = uint16_t(time.minute());
            target[5] = uint16_t(time.second());
            return true;
        }
    }
    return false;
}
