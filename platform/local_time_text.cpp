#include "platform/local_time_text.h"

#include <QLocale>

QString short_date_long_time_text(const QDateTime& moment) {
    // The interface's locale, so that a Chinese interface does not show English month names.
    const QLocale locale;
    const QString date = locale.toString(moment.date(), QLocale::ShortFormat);
    if (moment.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + locale.toString(moment.time(), QLocale::LongFormat);
}
