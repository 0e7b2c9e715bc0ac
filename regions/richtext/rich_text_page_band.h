#pragma once

#include "regions/richtext/rich_text_pages.h"

#include <QImage>

// The pages of a document handed out one after the other, as a compile takes them, drawn a
// band of pages at a time into one image of at most max_band_pixels (a megabyte): a cell of a table
// many pages high has its borders drawn for every page it spans each time any page of it is drawn,
// and tables nested in tables multiply that.  Pages placed other than at the top are drawn one by
// one.  The pages must outlive this object.
class RichTextPageBand {
public:
    static constexpr qsizetype max_band_pixels = 1 << 18;

    explicit RichTextPageBand(const RichTextPages& pages, QSize pageSize);

    // Fills `content` (the page size) black and draws page `page` (from 1) into it, as
    // RichTextPages::drawPage does.
    void drawPage(int page, QImage& content);

private:
    const RichTextPages& m_pages;
    QSize m_pageSize;
    int m_bandPages = 1;
    QImage m_band;
    int m_first = 0; // the first page in m_band, 0 when it holds none
};
