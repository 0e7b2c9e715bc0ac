#include "compiler/media_pages.h"

#include "model/fixed_text.h"

#include <QPainter>

namespace {

constexpr int continuous_page_height = 9999;

QImage black_page(int width, int height) {
    QImage page(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    page.fill(Qt::black);
    return page;
}

// One more than the lowest row index above 0 holding a lit pixel, or 0.
int content_height(const QImage& page) {
    const QImage image = page.convertToFormat(QImage::Format_RGB32);
    for (int y = image.height() - 1; y > 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xFFFFFF) != 0)
                return y + 1;
        }
    }
    return 0;
}

void copy_rows(const QImage& from, int fromRow, int rows, QImage& to, int toRow) {
    QPainter painter(&to);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, toRow), from, QRect(0, fromRow, from.width(), rows));
}

} // namespace

bool is_document_name(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".rvt")) || fileName.endsWith(QStringLiteral(".txt")) ||
           fileName.endsWith(QStringLiteral(".rtf"));
}

bool has_extension(const QString& fileName) {
    const qsizetype slash =
        std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    return fileName.indexOf(QLatin1Char('.'), slash + 1) >= 0;
}

QImage place_vertically(const QImage& page, int vAlign) {
    if (vAlign != 1 && vAlign != 2)
        return page; // a top page stays as drawn, so its lit rows need not be looked for
    const int used = content_height(page);
    if (used <= 0)
        return page;
    const int top = vAlign == 1 ? (page.height() - used) / 2 : page.height() - used;
    QImage placed = black_page(page.width(), page.height());
    copy_rows(page, 0, used, placed, top);
    return placed;
}

QImage continuous_slice(const QImage& tall, int usedHeight, int index, int width, int height) {
    QImage page = black_page(width, height);
    const int first = height * index;
    const int rows = std::min(height, usedHeight - first);
    if (rows > 0)
        copy_rows(tall, first, rows, page, 0);
    return page;
}

MediaPages::MediaPages(const CompileSources& sources, const window_struct& region,
                       const file_item_struct& item)
    : m_sources(sources), m_region(region), m_path(ansi_text(item.file_name)),
      m_width(region.inner_width), m_height(region.inner_height), m_vAlign(item.v_align) {
    if (!has_extension(m_path) || m_width <= 0 || m_height <= 0)
        return;
    m_text = is_document_name(m_path);
    if (m_text)
        layoutDocument(item);
    else if (m_sources.count_picture_frames)
        m_count = std::max(0, m_sources.count_picture_frames(m_path, m_width, m_height));
}

void MediaPages::layoutDocument(const file_item_struct& item) {
    if (!m_sources.layout_text)
        return;
    const bool continuous = m_vAlign == 3;
    const auto layout =
        m_sources.layout_text(m_region, item, continuous ? continuous_page_height : m_height);
    if (!layout || layout->pages.isEmpty())
        return;
    if (!continuous) {
        m_pages = layout->pages;
        m_count = int(m_pages.size());
        return;
    }
    // A continuous document is cut from its first tall page; text beyond it is not shown.
    m_tall = layout->pages.first();
    const int used = layout->pages.size() == 1 ? layout->last_page_height : m_tall.height();
    m_tallHeight = std::clamp(used, 0, m_tall.height());
    m_count = (m_tallHeight + m_height - 1) / m_height;
}

QImage MediaPages::page(int index) const {
    if (index < 0 || index >= m_count)
        return black_page(m_width, m_height);
    if (!m_text) {
        if (!m_sources.draw_picture)
            return black_page(m_width, m_height);
        return m_sources.draw_picture(m_path, index, m_width, m_height);
    }
    if (m_vAlign == 3)
        return continuous_slice(m_tall, m_tallHeight, index, m_width, m_height);
    return place_vertically(m_pages.at(index), m_vAlign);
}
