/*
 * Judges typed size text and rewrites an out-of-range number in place, so that accepted text
 * already lies within the range.
 */
#include "regions/panel/font_size_box.h"

#include <algorithm>

QValidator::State FontSizeBox::validate(QString& input, int& pos) const {
    if (input.isEmpty())
        return QValidator::Intermediate;
    const bool digitsOnly = std::all_of(input.cbegin(), input.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!digitsOnly)
        return QValidator::Invalid;
    bool fits = false;
    const qlonglong typed = input.toLongLong(&fits);
    // Digits beyond what a number holds are above any range.
    const qlonglong held = fits ? std::clamp<qlonglong>(typed, minimum(), maximum()) : maximum();
    // With a range of 8 to 72, "100" becomes "72" and the cursor moves behind it.
    if (!fits || held != typed) {
        input = QString::number(held);
        pos = int(input.size());
    }
    return QValidator::Acceptable;
}
