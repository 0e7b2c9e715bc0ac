/*
 * Sets the default locale for a while and checks the text made from a date and time under it.
 */
#include "platform/local_time_text.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Sets a default locale for one scope and puts the earlier one back, so that later tests are not
// affected.
struct DefaultLocale {
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(saved); }
    // A QLocale built without arguments is the current default, and members are built before the
    // constructor's body replaces it.
    QLocale saved;
};

TEST(LocalTimeText, ShowsTheLocalesDateAndTimeWithoutATimeZone) {
    const QDateTime moment(QDate(2026, 12, 14), QTime(1, 8, 11));
    const struct {
        QLocale locale;
        const char* text;
    } cases[] = {
        {QLocale(QLocale::Chinese, QLocale::China), "2026/12/14 01:08:11"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "12/14/26 1:08:11 AM"},
    };
    for (const auto& c : cases) {
        DefaultLocale chosen(c.locale);
        EXPECT_EQ(short_date_long_time_text(moment), QString::fromUtf8(c.text))
            << qPrintable(c.locale.name());
    }
}

TEST(LocalTimeText, MidnightIsTheDateAlone) {
    DefaultLocale chosen(QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_EQ(short_date_long_time_text(QDateTime(QDate(2013, 3, 1), QTime(0, 0))),
              QStringLiteral("2013/3/1"));
}

} // namespace
