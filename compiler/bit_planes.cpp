#include "compiler/bit_planes.h"

#include "compiler/border_part_layout.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstring>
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

// What lights a pixel in one plane: one channel above a threshold, or the two-colour text
// rule, under which signs mix red and green into yellow: a strong channel lights its own plane,
// and a weaker one does too when the other is strong.
struct PlaneRule {
    enum class Kind { above, two_colour } kind;
    int channel;   // 0 red, 1 green, 2 blue: the one tested, or the plane's own
    int threshold; // for `above`
};

constexpr int two_colour_strong = 130;
constexpr int two_colour_weak = 50;

PlaneRule plane_rule(int plane, int mode, page_source source) {
    if (source == page_source::picture)
        return {PlaneRule::Kind::above, plane, mode == 2 ? 50 : 100};
    if (mode == 1)
        return {PlaneRule::Kind::two_colour, plane, 0};
    return {PlaneRule::Kind::above, plane, 100};
}

int channel_of(QRgb px, int channel) {
    return channel == 0 ? qRed(px) : channel == 1 ? qGreen(px) : qBlue(px);
}

bool lit(const PlaneRule& rule, QRgb px) {
    const int own = channel_of(px, rule.channel);
    if (rule.kind == PlaneRule::Kind::above)
        return own > rule.threshold;
    const int other = channel_of(px, rule.channel == 0 ? 1 : 0);
    return own > two_colour_strong || (own > two_colour_weak && other > two_colour_strong);
}

#if defined(__SSE2__)
// Sixteen pixels at once: each channel gathered into sixteen bytes, pixel i in byte i, and the
// tests made byte by byte.  A page of a large sign runs the test for every pixel of every
// plane, and the channels are gathered once for all the planes.
struct Channels {
    __m128i of[3]; // red, green, blue
};

// Sixteen pixels as they stand in a row, four in each part.
struct Pixels16 {
    __m128i p0, p1, p2, p3;
};

Pixels16 load_16(const QRgb* pixels) {
    const auto* in = reinterpret_cast<const __m128i*>(pixels);
    return {_mm_loadu_si128(in), _mm_loadu_si128(in + 1), _mm_loadu_si128(in + 2),
            _mm_loadu_si128(in + 3)};
}

// Whether all sixteen are black, which lights no plane under any rule: most of a text page
// is its black ground.
bool all_black(const Pixels16& px) {
    const __m128i any = _mm_or_si128(_mm_or_si128(px.p0, px.p1), _mm_or_si128(px.p2, px.p3));
    const __m128i colour = _mm_and_si128(any, _mm_set1_epi32(0x00FFFFFF));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(colour, _mm_setzero_si128())) == 0xFFFF;
}

Channels channels_of_16(const Pixels16& px) {
    const __m128i p0 = px.p0;
    const __m128i p1 = px.p1;
    const __m128i p2 = px.p2;
    const __m128i p3 = px.p3;
    // A pixel 0xAARRGGBB is the bytes B G R A: in 16-bit lanes, blue and red are low bytes,
    // green and alpha high ones.
    const __m128i low = _mm_set1_epi16(0x00FF);
    const __m128i blueRed01 = _mm_packus_epi16(_mm_and_si128(p0, low), _mm_and_si128(p1, low));
    const __m128i blueRed23 = _mm_packus_epi16(_mm_and_si128(p2, low), _mm_and_si128(p3, low));
    const __m128i greenAlpha01 = _mm_packus_epi16(_mm_srli_epi16(p0, 8), _mm_srli_epi16(p1, 8));
    const __m128i greenAlpha23 = _mm_packus_epi16(_mm_srli_epi16(p2, 8), _mm_srli_epi16(p3, 8));
    Channels result;
    result.of[0] = _mm_packus_epi16(_mm_srli_epi16(blueRed01, 8), _mm_srli_epi16(blueRed23, 8));
    result.of[1] =
        _mm_packus_epi16(_mm_and_si128(greenAlpha01, low), _mm_and_si128(greenAlpha23, low));
    result.of[2] = _mm_packus_epi16(_mm_and_si128(blueRed01, low), _mm_and_si128(blueRed23, low));
    return result;
}

// 0xFF in the bytes of `values` above `limit` (unsigned).
__m128i above(__m128i values, __m128i limit) {
    const __m128i notAbove = _mm_cmpeq_epi8(_mm_subs_epu8(values, limit), _mm_setzero_si128());
    return _mm_xor_si128(notAbove, _mm_set1_epi8(char(0xFF)));
}

// A plane's rule with its thresholds ready in every byte.
struct WidePlaneRule {
    PlaneRule rule;
    __m128i threshold;
    __m128i strong = _mm_set1_epi8(char(two_colour_strong));
    __m128i weak = _mm_set1_epi8(char(two_colour_weak));

    explicit WidePlaneRule(const PlaneRule& r)
        : rule(r), threshold(_mm_set1_epi8(char(uint8_t(r.threshold)))) {}

    // Bit i set where pixel i is lit.
    int bits(const Channels& channels) const {
        const __m128i own = channels.of[rule.channel];
        if (rule.kind == PlaneRule::Kind::above)
            return _mm_movemask_epi8(above(own, threshold));
        const __m128i other = channels.of[rule.channel == 0 ? 1 : 0];
        const __m128i lit =
            _mm_or_si128(above(own, strong), _mm_and_si128(above(own, weak), above(other, strong)));
        return _mm_movemask_epi8(lit);
    }
};
#endif

// The planes of `rules` over width × height: plane p at out + p * planeSize, rows of
// row_bytes(width) bytes, pixel x of a row in byte x / 8 at bit x mod 8, all dark to begin
// with.  Rows and columns beyond the image stay dark.
void planes_into(const QImage& image, int width, int height, const PlaneRule* rules, int planeCount,
                 uint8_t* out, qsizetype planeSize) {
    const int stride = compiled::row_bytes(width);
    const int rows = std::min(height, image.height());
    const int cols = std::max(std::min(width, image.width()), 0);
#if defined(__SSE2__)
    std::vector<WidePlaneRule> wide;
    for (int p = 0; p < planeCount; ++p)
        wide.emplace_back(rules[p]);
#endif
    const QRgb* previous = nullptr;
    for (int y = 0; y < rows; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uint8_t* row = out + qsizetype(y) * stride;
        // A picture shown larger than it is repeats each of its rows over many: a row as the
        // one above it lights the same bits, found by comparing them, which costs a fraction of
        // turning it again.
        if (previous && std::memcmp(line, previous, size_t(cols) * sizeof(QRgb)) == 0) {
            for (int p = 0; p < planeCount; ++p)
                std::memcpy(row + p * planeSize, row + p * planeSize - stride, size_t(stride));
            continue;
        }
        previous = line;
        int x = 0;
#if defined(__SSE2__)
        for (; x + 16 <= cols; x += 16) {
            const Pixels16 pixels = load_16(line + x);
            if (all_black(pixels))
                continue; // the planes are dark already
            const Channels channels = channels_of_16(pixels);
            for (int p = 0; p < planeCount; ++p) {
                const int bits = wide[p].bits(channels);
                row[p * planeSize + x / 8] = uint8_t(bits);
                row[p * planeSize + x / 8 + 1] = uint8_t(bits >> 8);
            }
        }
#endif
        for (; x < cols; x += 8) {
            for (int p = 0; p < planeCount; ++p) {
                uint8_t byte = 0;
                for (int k = 0; k < 8 && x + k < cols; ++k) {
                    if (lit(rules[p], line[x + k]))
                        byte |= uint8_t(1u << k);
                }
                row[p * planeSize + x / 8] = byte;
            }
        }
    }
}

} // namespace

int plane_count(uint8_t colourMode) {
    return colourMode <= 2 ? colourMode + 1 : 1;
}

bool pixel_lit(int plane, int r, int g, int b, uint8_t colourMode, page_source source) {
    return lit(plane_rule(plane, plane_count(colourMode) - 1, source), qRgb(r, g, b));
}

QByteArray page_planes(const QImage& image, int width, int height, uint8_t colourMode,
                       page_source source) {
    QImage converted;
    const QImage& pixels = as_rgb32(image, converted); // converted once for all the planes
    const int planeCount = plane_count(colourMode);
    const qsizetype planeSize = qsizetype(compiled::row_bytes(width)) * std::max(height, 0);
    QByteArray planes(planeCount * planeSize, '\0');
    PlaneRule rules[3];
    for (int plane = 0; plane < planeCount; ++plane)
        rules[plane] = plane_rule(plane, planeCount - 1, source);
    planes_into(pixels, width, height, rules, planeCount, reinterpret_cast<uint8_t*>(planes.data()),
                planeSize);
    return planes;
}

QByteArray red_plane(const QImage& image, int width, int height) {
    const qsizetype size = qsizetype(compiled::row_bytes(width)) * std::max(height, 0);
    QByteArray plane(size, '\0');
    QImage converted;
    const PlaneRule red{PlaneRule::Kind::above, 0, 100};
    planes_into(as_rgb32(image, converted), width, height, &red, 1,
                reinterpret_cast<uint8_t*>(plane.data()), size);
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
