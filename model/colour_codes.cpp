/*
 * Converts both ways through one table indexed by code, with red as the fallback.
 */
#include "model/colour_codes.h"

namespace {
const int32_t code_colours[8] = {0x0000FF, 0x0000FF, 0x00FF00, 0x00FFFF,
                                 0xFF0000, 0xFFFF00, 0xFF00FF, 0xFFFFFF};
}

uint8_t colour_to_code(int32_t colour) {
    // Starts at 2 because red needs no test: the fallback returns it.
    for (uint8_t code = 2; code <= 7; ++code) {
        if (code_colours[code] == colour)
            return code;
    }
    return code_red;
}

int32_t code_to_colour(uint8_t code) {
    return code >= 2 && code <= 7 ? code_colours[code] : 0x0000FF;
}
