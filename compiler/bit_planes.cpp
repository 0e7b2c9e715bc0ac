#include "compiler/bit_planes.h"

#include "compiler/border_part_layout.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <optional>
#include <vector>

namespace bit_planes {

namespace {

// The image in a format whose scan lines hold one 32-bit 0xAARRGGBB word per pixel: `image`
// itself when it has one, else a converted copy kept in `converted`.  Not copied by value: a
// copy of an image still being painted on, as a glyph's cell usually is, is a deep one.
const QImage& as_rgb32(const QImage& image, QImage& converted) {
    if (image.isNull() || image.format() == QImage::Format_RGB32 ||
        image.format() == QImage::Format_ARGB32)
        return image;
    converted = image.convertToFormat(QImage::Format_RGB32);
    return converted;
}

// Pixel tests of one channel against a threshold and of the two-colour text rule, each with
// a form that tests four pixels at once where the processor offers one.
template <int Shift> struct ChannelAbove {
    uint32_t threshold;
    bool operator()(QRgb px) const { return (px >> Shift & 0xFF) > threshold; }
#if defined(__SSE2__)
    __m128i four(__m128i px) const {
        const __m128i channel = _mm_and_si128(_mm_srli_epi32(px, Shift), _mm_set1_epi32(0xFF));
        return _mm_cmpgt_epi32(channel, _mm_set1_epi32(int(threshold)));
    }
#endif
};

// Two-colour signs mix red and green into yellow: a strong channel lights its own plane, and
// a weaker one does too when the other is strong.
struct TwoColourText {
    int plane; // 0 red, 1 green
    bool operator()(QRgb px) const {
        const int own = plane == 0 ? qRed(px) : qGreen(px);
        const int other = plane == 0 ? qGreen(px) : qRed(px);
        return own > 130 || (own > 50 && other > 130);
    }
#if defined(__SSE2__)
    __m128i four(__m128i px) const {
        const __m128i mask = _mm_set1_epi32(0xFF);
        const __m128i red = _mm_and_si128(_mm_srli_epi32(px, 16), mask);
        const __m128i green = _mm_and_si128(_mm_srli_epi32(px, 8), mask);
        const __m128i own = plane == 0 ? red : green;
        const __m128i other = plane == 0 ? green : red;
        const __m128i strong = _mm_cmpgt_epi32(own, _mm_set1_epi32(130));
        const __m128i weak = _mm_and_si128(_mm_cmpgt_epi32(own, _mm_set1_epi32(50)),
                                           _mm_cmpgt_epi32(other, _mm_set1_epi32(130)));
        return _mm_or_si128(strong, weak);
    }
#endif
};

// The bits of one row: pixel x of the row in byte x / 8 at bit x mod 8.  A page of a large
// sign runs the test for every pixel of every plane, so eight pixels are tested together
// where the processor allows; the rest one by one.
template <typename Rule> void row_bits(const QRgb* line, int cols, uint8_t* out, const Rule& lit) {
    int x = 0;
#if defined(__SSE2__)
    for (; x + 8 <= cols; x += 8) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x + 4));
        const int low = _mm_movemask_ps(_mm_castsi128_ps(lit.four(first)));
        const int high = _mm_movemask_ps(_mm_castsi128_ps(lit.four(second)));
        out[x / 8] = uint8_t(low | high << 4);
    }
#endif
    for (; x < cols; x += 8) {
        uint8_t byte = 0;
        for (int k = 0; k < 8 && x + k < cols; ++k) {
            if (lit(line[x + k]))
                byte |= uint8_t(1u << k);
        }
        out[x / 8] = byte;
    }
}

// The plane of width × height where `lit` holds; rows and columns beyond the image stay dark.
template <typename Rule>
void plane_into(const QImage& image, int width, int height, const Rule& lit, uint8_t* out) {
    const int stride = compiled::row_bytes(width);
    const int rows = std::min(height, image.height());
    const int cols = std::max(std::min(width, image.width()), 0);
    for (int y = 0; y < rows; ++y)
        row_bits(reinterpret_cast<const QRgb*>(image.constScanLine(y)), cols, out + y * stride,
                 lit);
}

// The channel a plane reads and the value it must pass, where that one channel decides.
struct ChannelRule {
    int shift; // of the channel in a 0xAARRGGBB pixel
    int threshold;
};

std::optional<ChannelRule> single_channel_rule(int plane, int mode, page_source source) {
    const int shift = plane == 0 ? 16 : plane == 1 ? 8 : 0;
    if (source == page_source::picture)
        return ChannelRule{shift, mode == 2 ? 50 : 100};
    if (mode == 1)
        return std::nullopt; // two-colour text weighs red and green together
    return ChannelRule{shift, 100};
}

} // namespace

int plane_count(uint8_t colourMode) {
    return colourMode <= 2 ? colourMode + 1 : 1;
}

bool pixel_lit(int plane, int r, int g, int b, uint8_t colourMode, page_source source) {
    const std::optional<ChannelRule> rule =
        single_channel_rule(plane, plane_count(colourMode) - 1, source);
    if (!rule)
        return TwoColourText{plane}(qRgb(r, g, b));
    const int value = plane == 0 ? r : plane == 1 ? g : b;
    return value > rule->threshold;
}

QByteArray page_planes(const QImage& image, int width, int height, uint8_t colourMode,
                       page_source source) {
    QImage converted;
    const QImage& pixels = as_rgb32(image, converted); // converted once for all the planes
    const int planeCount = plane_count(colourMode);
    const qsizetype planeSize = qsizetype(compiled::row_bytes(width)) * std::max(height, 0);
    QByteArray planes(planeCount * planeSize, '\0');
    for (int plane = 0; plane < planeCount; ++plane) {
        auto* out = reinterpret_cast<uint8_t*>(planes.data()) + plane * planeSize;
        const std::optional<ChannelRule> rule = single_channel_rule(plane, planeCount - 1, source);
        if (!rule) {
            plane_into(pixels, width, height, TwoColourText{plane}, out);
            continue;
        }
        const uint32_t threshold = uint32_t(rule->threshold);
        switch (rule->shift) {
        case 16:
            plane_into(pixels, width, height, ChannelAbove<16>{threshold}, out);
            break;
        case 8:
            plane_into(pixels, width, height, ChannelAbove<8>{threshold}, out);
            break;
        default:
            plane_into(pixels, width, height, ChannelAbove<0>{threshold}, out);
            break;
        }
    }
    return planes;
}

QByteArray red_plane(const QImage& image, int width, int height) {
    QByteArray plane(compiled::row_bytes(width) * std::max(height, 0), '\0');
    QImage converted;
    plane_into(as_rgb32(image, converted), width, height, ChannelAbove<16>{100},
               reinterpret_cast<uint8_t*>(plane.data()));
    return plane;
}

QByteArray glyph_columns(const QImage& cell, int columns, int rows) {
    QImage converted;
    const QImage& image = as_rgb32(cell, converted);
    const int perColumn = compiled::row_bytes(rows);
    QByteArray bits(std::max(columns, 0) * perColumn, '\0');
    auto* out = reinterpret_cast<uint8_t*>(bits.data());
    const int cols = std::min(columns, image.width());
    const int lines = std::min(rows, image.height());
    for (int y = 0; y < lines; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const uint8_t mask = uint8_t(0x80u >> (y % 8));
        for (int x = 0; x < cols; ++x) {
            if (qBlue(line[x]) >= 80)
                out[x * perColumn + y / 8] |= mask;
        }
    }
    return bits;
}

QByteArray border_planes(const int32_t (&pattern)[8][64]) {
    namespace layout = compiled::border_block;
    QByteArray planes(layout::planes.size, '\0');
    for (int plane = 0; plane < layout::plane_count; ++plane) {
        for (int row = 0; row < layout::pattern_rows; ++row) {
            for (int i = 0; i < layout::pattern_columns; ++i) {
                const uint32_t channel = (uint32_t(pattern[row][i]) >> (8 * plane)) & 0xFF;
                if (channel > 100) {
                    char& byte =
                        planes[plane * layout::plane_size + row * layout::plane_row_bytes + i / 8];
                    byte = char(uint8_t(byte) | (1u << (i % 8)));
                }
            }
        }
    }
    return planes;
}

} // namespace bit_planes
