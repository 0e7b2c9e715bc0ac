#include "compiler/media_pages.h"

#include "model/fixed_text.h"
#include "platform/file_extension.h"
#include "regions/richtext/rich_text_file.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

constexpr int continuous_page_height = 9999;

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
    return rich_text_file::kindOf(fileName) != rich_text_file::Kind::none;
}

bool has_extension(const QString& fileName) {
    return !file_extension::of(fileName).isEmpty();
}

void reset_to_black(QImage& image, int width, int height) {
    make_page_sized(image, width, height);
    image.fill(Qt::black);
}

void make_page_sized(QImage& image, int width, int height) {
    const QSize size(std::max(width, 1), std::max(height, 1));
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
}

void place_vertically(QImage& page, int vAlign) {
    if (vAlign != 1 && vAlign != 2)
        return; // a top page stays as drawn, so its lit rows need not be looked for
    const int used = content_height(page);
    if (used <= 0)
        return;
    const int top = vAlign == 1 ? (page.height() - used) / 2 : page.height() - used;
    if (top <= 0)
        return;
    if (page.format() != QImage::Format_RGB32)
        page.convertTo(QImage::Format_RGB32);
    // Moved in place, lowest row first, so that no row is overwritten before it is moved.
    uchar* const bits = page.bits();
    const qsizetype rowBytes = page.bytesPerLine();
    for (int y = used - 1; y >= 0; --y)
        std::memcpy(bits + (y + top) * rowBytes, bits + y * rowBytes, size_t(rowBytes));
    for (int y = 0; y < top; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(bits + y * rowBytes), page.width(), qRgb(0, 0, 0));
}

void continuous_slice(const QImage& tall, int usedHeight, int index, QImage& into) {
    into.fill(Qt::black);
    const int first = into.height() * index;
    const int rows = std::min(into.height(), usedHeight - first);
    if (rows > 0)
        copy_rows(tall, first, rows, into, 0);
}

MediaPages::MediaPages(const CompileSources& sources, const window_struct& region,
                       const file_item_struct& item)
    : m_sources(sources), m_region(region), m_path(ansi_text(item.file_name)),
      m_width(region.inner_width), m_height(region.inner_height), m_vAlign(item.v_align) {
    if (!has_extension(m_path) || m_width <= 0 || m_height <= 0)
        return;
    // An item whose file is gone would go out as an empty region, sent as a success.
    if (m_sources.item_file_refusal) {
        m_failure = m_sources.item_file_refusal(region, item);
        if (!m_failure.isEmpty())
            return;
    }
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
    auto layout =
        m_sources.layout_text(m_region, item, continuous ? continuous_page_height : m_height);
    if (layout && !layout->refusal.isEmpty())
        m_failure = layout->refusal;
    if (!layout || layout->page_count <= 0)
        return;
    m_layout = std::move(*layout);
    if (!continuous) {
        m_count = m_layout.page_count;
        return;
    }
    // A continuous document is cut from its first tall page; text beyond it is not shown.
    const int used = m_layout.page_count == 1 ? m_layout.last_page_height : continuous_page_height;
    m_tallHeight = std::clamp(used, 0, continuous_page_height);
    m_count = (m_tallHeight + m_height - 1) / m_height;
}

void MediaPages::drawPage(int index, QImage& into) {
    m_failure.clear();
    if (index >= 0 && index < m_count && m_text) {
        drawDocumentPage(index, into);
        return;
    }
    if (index >= 0 && index < m_count && m_sources.draw_picture) {
        into = m_sources.draw_picture(m_path, index, m_width, m_height, m_failure);
        return;
    }
    reset_to_black(into, m_width, m_height);
}

bool MediaPages::pageBlank(int index) const {
    // Continuous pages are cut from one tall page, which is drawn whole.
    return m_text && m_vAlign != 3 && index >= 0 && index < m_count && m_layout.page_blank &&
           m_layout.page_blank(index);
}

void MediaPages::drawDocumentPage(int index, QImage& into) {
    if (m_vAlign == 3) {
        reset_to_black(into, m_width, m_height);
        drawTallPage();
        continuous_slice(m_tall, m_tallHeight, index, into);
        return;
    }
    // The layout fills the page black itself: a page is not filled twice.
    if (m_layout.draw_page) {
        make_page_sized(into, m_width, m_height);
        m_layout.draw_page(index, into);
    } else {
        reset_to_black(into, m_width, m_height);
    }
    place_vertically(into, m_vAlign);
}

void MediaPages::drawTallPage() {
    if (!m_tall.isNull())
        return;
    // Only the rows the document uses are ever cut from, so only those are drawn.
    reset_to_black(m_tall, m_width, m_tallHeight);
    if (m_layout.draw_page)
        m_layout.draw_page(0, m_tall);
}
