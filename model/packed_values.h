#pragma once

#include <cstdint>

// Dates and times packed into one number: a << 16 | b << 8 | c, as the project file keeps
// them (year, month, day or hour, minute, second).
int32_t pack_three(uint16_t a, uint16_t b, uint16_t c);
// Unpacks a value made by pack_three; returns 0.
int unpack_three(int32_t packed, uint16_t& a, uint16_t& b, uint16_t& c);
