/*
 * Turns stored or typed screen settings into usable ones by checking them against the controller's
 * capabilities, with a fallback where nothing fits.
 */
#include "model/screen_limits.h"

#include <algorithm>

int height_limit(const control_card_struct& card, int colourMode) {
    if (colourMode < 0 || colourMode > 2)
        return 0;
    const int32_t* rows = card.row_height[colourMode];
    return std::max(0, *std::max_element(rows, rows + 33));
}

int clamped_size(int value, int maximum) {
    // The outer max is applied last, so a maximum of 0 still gives 8.
    return std::max(screen_size_step, std::min(value, maximum));
}

int snapped_size(const QString& text) {
    bool isNumber = false;
    const int value = text.trimmed().toInt(&isNumber);
    if (!isNumber)
        return 16;
    // Integer division drops the remainder: 30 becomes 24, and 5 becomes 0, so the minimum has to
    // come from clamped_size.
    return value / screen_size_step * screen_size_step;
}

int chosen_colour_mode(int stored, int offered) {
    return stored >= 0 && stored < offered ? stored : 0;
}

QList<int> offered_comm_modes(int bits) {
    QList<int> modes;
    for (int mode = comm_serial; mode <= comm_usb; ++mode) {
        if (bits & (1 << mode))
            modes.append(mode);
    }
    return modes;
}

int chosen_comm_mode(int stored, int bits) {
    const QList<int> offered = offered_comm_modes(bits);
    if (offered.contains(stored))
        return stored;
    return offered.isEmpty() ? -1 : offered.first();
}
