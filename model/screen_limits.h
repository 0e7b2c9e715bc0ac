#pragma once

// What the controller model allows for a screen's size, colour mode and link, worked out
// from the capability rows the model table wrote into the controller settings record.

#include "model/records.h"

#include <QList>
#include <QString>

// A screen side is never below this and moves in steps of it.
constexpr int screen_size_step = 8;

// The longest side in pixels a screen may have: beyond it a sign cannot be drawn.
constexpr int max_screen_side = 8192;

// The tallest screen a controller model can offer: its table gives widths for heights of
// 16 · i pixels, i up to 32.
constexpr int max_screen_height = 16 * 32;

// The largest panel height offered in a colour mode: the highest available row (0 when
// the mode offers no row).
int height_limit(const control_card_struct& card, int colourMode);

// A size never below one step, never above `maximum` unless the maximum is below one step.
int clamped_size(int value, int maximum);

// A size typed into a size edit, snapped down to a multiple of 8 (16 when it is no number).
int snapped_size(const QString& text);

// The stored colour mode when the model offers it (`offered` modes), else single colour.
int chosen_colour_mode(int stored, int offered);

// The communication modes whose bits are set in `bits` (1 serial, 2 network, 4 GPRS,
// 8 USB), as comm_mode values in mode order.
QList<int> offered_comm_modes(int bits);

// The stored communication mode when offered, else the first offered one, else -1.
int chosen_comm_mode(int stored, int bits);
