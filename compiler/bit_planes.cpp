#include "compiler/bit_planes.h"

#include "compiler/compiled_layout.h"

namespace bit_planes {

namespace {

// The image in a format whose scan lines hold one 32-bit 0xAARRGGBB word per pixel.
QImage as_rgb32(const QImage& image) {
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
        return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

// The test is a template parameter so that it is inlined into the pixel loop: a page of a
// large sign runs it for every pixel of every plane.
template <typename PixelTest>
QByteArray plane_where(const QImage& source, int width, int height, PixelTest lit) {
    const int stride = compiled::row_bytes(width);
    QByteArray plane(stride * std::max(height, 0), '\0');
    const QImage image = as_rgb32(source);
    const int rows = std::min(height, image.height());
    const int cols = std::min(width, image.width());
    for (int y = 0; y < rows; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        char* out = plane.data() + y * stride;
        for (int x = 0; x < cols; ++x) {
            if (lit(line[x]))
                out[x / 8] = char(uint8_t(out[x / 8]) | (1u << (x % 8)));
        }
    }
    return plane;
}

// `mode` is plane_count(colourMode) - 1, worked out once per page rather than per pixel.
inline bool lit_in_mode(int plane, int r, int g, int b, int mode, page_source source) {
    if (source == page_source::picture) {
        const int threshold = mode == 2 ? 50 : 100;
        const int value = plane == 0 ? r : plane == 1 ? g : b;
        return value > threshold;
    }
    if (mode == 1) {
        // Two-colour signs mix red and green into yellow: a strong channel lights its own
        // plane, and a weaker one does too when the other is strong.
        if (plane == 0)
            return r > 130 || (r > 50 && g > 130);
        return g > 130 || (g > 50 && r > 130);
    }
    const int value = plane == 0 ? r : plane == 1 ? g : b;
    return value > 100;
}

} // namespace

int plane_count(uint8_t colourMode) {
    return colourMode <= 2 ? colourMode + 1 : 1;
}

bool pixel_lit(int plane, int r, int g, int b, uint8_t colourMode, page_source source) {
    return lit_in_mode(plane, r, g, b, plane_count(colourMode) - 1, source);
}

QByteArray page_planes(const QImage& image, int width, int height, uint8_t colourMode,
                       page_source source) {
    const QImage pixels = as_rgb32(image); // converted once for all the planes
    const int planeCount = plane_count(colourMode);
    const int mode = planeCount - 1;
    QByteArray planes;
    planes.reserve(planeCount * compiled::row_bytes(width) * std::max(height, 0));
    for (int plane = 0; plane < planeCount; ++plane) {
        planes += plane_where(pixels, width, height, [=](QRgb px) {
            return lit_in_mode(plane, qRed(px), qGreen(px), qBlue(px), mode, source);
        });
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
    QByteArray planes(3 * 64, '\0');
    for (int plane = 0; plane < 3; ++plane) {
        for (int row = 0; row < 8; ++row) {
            for (int i = 0; i < 64; ++i) {
                const uint32_t channel = (uint32_t(pattern[row][i]) >> (8 * plane)) & 0xFF;
                if (channel > 100) {
                    char& byte = planes[plane * 64 + row * 8 + i / 8];
                    byte = char(uint8_t(byte) | (1u << (i % 8)));
                }
            }
        }
    }
    return planes;
}

} // namespace bit_planes
