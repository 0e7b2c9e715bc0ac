#include "model/packed_values.h"

int32_t pack_three(uint16_t a, uint16_t b, uint16_t c) {
    // The middle and low parts are not masked: callers pass values below 256.
    return int32_t(uint32_t(a) * 65536u + uint32_t(b) * 256u + uint32_t(c));
}

int unpack_three(int32_t packed, uint16_t& a, uint16_t& b, uint16_t& c) {
    const uint32_t value = uint32_t(packed);
    a = uint16_t(value >> 16);
    b = uint16_t((value >> 8) & 0xFF);
    c = uint16_t(value & 0xFF);
    return 0;
}
