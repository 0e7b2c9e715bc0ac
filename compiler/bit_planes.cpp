#include "compiler/bit_planes.h"

#include "compiler/border_part_layout.h"

#include <QtEndian>

#include <optional>
#include <vector>

namespace bit_planes {

namespace {

// The image in a format whose scan lines hold one 32-bit 0xAARRGGBB word per pixel.
QImage as_rgb32(const QImage& image) {
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
        return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

// Eight flags of 0 or 1 as the bits of one byte, the first flag in bit 0.  Multiplying moves
// flag i from bit 8i to bit 56 + i; every other product of the multiplication lands on its
// own bit below 56, so nothing carries into the top byte.
uint8_t gathered_bits(const uint8_t* flags) {
    const uint64_t eight = qFromLittleEndian<uint64_t>(flags);
    return uint8_t((eight * 0x0102040810204080ull) >> 56);
}

// The test is a template parameter so that it is inlined into the pixel loop: a page of a
// large sign runs it for every pixel of every plane.  A whole row is tested before its bits
// are gathered, which keeps the test loop simple enough for the compiler to run it on
// several pixels at once.
template <typename PixelTest>
QByteArray plane_where(const QImage& source, int width, int height, PixelTest lit) {
    const int stride = compiled::row_bytes(width);
    QByteArray plane(stride * std::max(height, 0), '\0');
    const QImage image = as_rgb32(source);
    const int rows = std::min(height, image.height());
    const int cols = std::max(std::min(width, image.width()), 0);
    // Padded to whole bytes; the padding is never written and stays dark.
    std::vector<uint8_t> flags(size_t(cols) + 8, 0);
    for (int y = 0; y < rows; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < cols; ++x)
            flags[size_t(x)] = lit(line[x]) ? 1 : 0;
        auto* out = reinterpret_cast<uint8_t*>(plane.data()) + y * stride;
        for (int i = 0; i < (cols + 7) / 8; ++i)
            out[i] = gathered_bits(flags.data() + 8 * i);
    }
    return plane;
}

// The plane lit where one channel is above `threshold`; the channel is a constant so that
// the loop needs no shift by a variable.
template <int Shift>
QByteArray channel_plane(const QImage& image, int width, int height, uint32_t threshold) {
    return plane_where(image, width, height,
                       [threshold](QRgb px) { return (px >> Shift & 0xFF) > threshold; });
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

// Two-colour signs mix red and green into yellow: a strong channel lights its own plane, and
// a weaker one does too when the other is strong.
bool two_colour_text_lit(int plane, int r, int g) {
    if (plane == 0)
        return r > 130 || (r > 50 && g > 130);
    return g > 130 || (g > 50 && r > 130);
}

} // namespace

int plane_count(uint8_t colourMode) {
    return colourMode <= 2 ? colourMode + 1 : 1;
}

bool pixel_lit(int plane, int r, int g, int b, uint8_t colourMode, page_source source) {
    const std::optional<ChannelRule> rule =
        single_channel_rule(plane, plane_count(colourMode) - 1, source);
    if (!rule)
        return two_colour_text_lit(plane, r, g);
    const int value = plane == 0 ? r : plane == 1 ? g : b;
    return value > rule->threshold;
}

QByteArray page_planes(const QImage& image, int width, int height, uint8_t colourMode,
                       page_source source) {
    const QImage pixels = as_rgb32(image); // converted once for all the planes
    const int planeCount = plane_count(colourMode);
    QByteArray planes;
    planes.reserve(planeCount * compiled::row_bytes(width) * std::max(height, 0));
    for (int plane = 0; plane < planeCount; ++plane) {
        const std::optional<ChannelRule> rule = single_channel_rule(plane, planeCount - 1, source);
        if (rule) {
            const uint32_t threshold = uint32_t(rule->threshold);
            switch (rule->shift) {
            case 16:
                planes += channel_plane<16>(pixels, width, height, threshold);
                break;
            case 8:
                planes += channel_plane<8>(pixels, width, height, threshold);
                break;
            default:
                planes += channel_plane<0>(pixels, width, height, threshold);
                break;
            }
        } else {
            planes += plane_where(pixels, width, height, [=](QRgb px) {
                return two_colour_text_lit(plane, qRed(px), qGreen(px));
            });
        }
    }
    return planes;
}

QByteArray red_plane(const QImage& image, int width, int height) {
    return plane_where(image, width, height, [](QRgb px) { return qRed(px) > 100; });
}

QByteArray glyph_columns(const QImage& cell, int columns, int rows) {
    const int perColumn = compiled::row_bytes(rows);
    QByteArray bits(std::max(columns, 0) * perColumn, '\0');
    const QImage image = as_rgb32(cell);
    const int cols = std::min(columns, image.width());
    const int lines = std::min(rows, image.height());
    for (int y = 0; y < lines; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < cols; ++x) {
            if (qBlue(line[x]) >= 80) {
                char& byte = bits[x * perColumn + y / 8];
                byte = char(uint8_t(byte) | (0x80u >> (y % 8)));
            }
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
