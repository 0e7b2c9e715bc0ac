#pragma once

#include <cstdint>

// colour_code numbers (1 red .. 7 white) as templates and controller files carry them, and
// their display colours 0x00BBGGRR.
enum colour_code : uint8_t {
    code_red = 1,
    code_green = 2,
    code_yellow = 3,
    code_blue = 4,
    code_cyan = 5,
    code_magenta = 6,
    code_white = 7,
};

// The code of a display colour; any colour outside the seven (black included) is red.
uint8_t colour_to_code(int32_t colour);
// The display colour of a code; any code outside 2..7 is red.
int32_t code_to_colour(uint8_t code);
