#include "regions/render/region_border.h"

#include "model/border_rows.h"
#include "platform/colour.h"

namespace {

constexpr int pattern_length = 64;

class BorderWriter {
public:
    BorderWriter(QImage& image, const int32_t (&pattern)[8][64])
        : m_image(image), m_pattern(pattern) {}

    void put(int x, int y, int row, int entry) {
        if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height())
            return;
        const quint32 bgr = quint32(m_pattern[row][entry % pattern_length]) & 0xFFFFFFu;
        reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = colour::toRgb(bgr);
    }

private:
    QImage& m_image;
    const int32_t (&m_pattern)[8][64];
};

} // namespace

bool draw_region_border(QImage& image, const int32_t (&pattern)[8][64], int frameWidth) {
    const int w = image.width();
    const int h = image.height();
    const int fw = frameWidth;
    if (!border_fits(w, h, fw))
        return false;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    BorderWriter out(image, pattern);

    for (int r = 0; r < fw; ++r)
        for (int x = 0; x < w; ++x)
            out.put(x, r, r, x);

    const int offSide = (w + pattern_length - fw - fw / 2) % pattern_length;
    for (int j = 0; j < fw; ++j)
        for (int y = 0; y < h; ++y)
            out.put(w - fw + j, y, fw - 1 - j, y + offSide);

    const int offBottom = (h + pattern_length - fw - fw / 2) % pattern_length;
    for (int r = 0; r < fw; ++r)
        for (int k = 0, x = w - 1; x >= 0; ++k, --x)
            out.put(x, h - 1 - r, r, k + offBottom);

    for (int c = 0; c < fw; ++c)
        for (int k = 0, y = h - 1; y >= fw; ++k, --y)
            out.put(c, y, c, k + offSide);
    return true;
}
