#include "platform/local_time_text.h"

#include <QLocale>

QString short_date_long_time_text(const QDateTime& moment) {
    const QLocale locale = QLocale::system();
    const QString date = locale.toString(moment.date(), QLocale::ShortFormat);
    if (moment.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + locale.toString(moment.time(), QLocale::LongFormat);
}
