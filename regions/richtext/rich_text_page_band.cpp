/*
 * Serves single pages by copying them out of an image that holds several consecutive pages stacked
 * top to bottom. The constructor fixes how many pages fit; drawPage() redraws the band when the
 * page asked for lies outside it, so ascending order costs the fewest redraws.
 */
#include "regions/richtext/rich_text_page_band.h"

#include <algorithm>
#include <cstring>

RichTextPageBand::RichTextPageBand(const RichTextPages& pages, QSize pageSize)
    : m_pages(pages), m_pageSize(pageSize) {
    // At least 1 per side, so that an empty size cannot divide by zero below. A 256 x 64 page has
    // 16384 pixels, so 262144 / 16384 gives 16 pages, or 10 if the document has only 10.
    const qsizetype pagePixels =
        qsizetype(std::max(1, pageSize.width())) * std::max(1, pageSize.height());
    if (pages.vAlign() == RichTextPages::v_top && !pageSize.isEmpty())
        m_bandPages = int(
            std::clamp<qsizetype>(max_band_pixels / pagePixels, 1, std::max(1, pages.pageCount())));
}

void RichTextPageBand::drawPage(int page, QImage& content) {
    // The band takes the format of the first image drawn through it; an image of another format or
    // size is drawn directly, since rows are copied as raw bytes.
    if (m_bandPages <= 1 || page < 1 || page > m_pages.pageCount() ||
        content.size() != m_pageSize || (!m_band.isNull() && content.format() != m_band.format())) {
        m_pages.drawPage(page, content);
        return;
    }
    if (m_first == 0 || page < m_first || page >= m_first + m_bandPages) {
        if (m_band.isNull())
            m_band =
                QImage(m_pageSize.width(), m_pageSize.height() * m_bandPages, content.format());
        m_pages.drawTopPages(page, m_bandPages, m_band);
        m_first = page;
    }
    const qsizetype rowBytes = std::min(content.bytesPerLine(), m_band.bytesPerLine());
    // With m_first 1 and pages 64 high, page 5 starts at row 256.
    const int top = (page - m_first) * m_pageSize.height();
    uchar* const to = content.bits();
    const uchar* const from = m_band.constBits() + top * m_band.bytesPerLine();
    // The page's rows lie one after the other in the band as in the page: copied at once.
    if (content.bytesPerLine() == m_band.bytesPerLine()) {
        std::memcpy(to, from, size_t(rowBytes) * size_t(m_pageSize.height()));
        return;
    }
    for (int y = 0; y < m_pageSize.height(); ++y)
        std::memcpy(to + y * content.bytesPerLine(), from + y * m_band.bytesPerLine(),
                    size_t(rowBytes));
}
