#include "platform/local_time_text.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// The locale's long time without its time zone: Qt's long formats name the zone ("t"), which
// a notice of the local clock never shows.
QString long_time_format(const QLocale& locale) {
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt\\b\\s*"));
    QString format = locale.timeFormat(QLocale::LongFormat);
    return format.replace(zone, QStringLiteral(" ")).trimmed();
}

} // namespace

QString short_date_long_time_text(const QDateTime& moment) {
    // The interface's locale, so that a Chinese interface does not show English month names.
    const QLocale locale;
    const QString date = locale.toString(moment.date(), QLocale::ShortFormat);
    if (moment.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + locale.toString(moment.time(), long_time_format(locale));
}
