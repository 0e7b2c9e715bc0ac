#pragma once

// The pages of one media item of an image/text region at the region's content size: a
// document laid out page by page and placed by the item's vertical placement, or the frames
// of a picture.  Which one an item is follows from its file name's extension, compared
// exactly: ".rvt", ".txt" and ".rtf" are documents, anything else a picture, and a name
// without an extension has no pages.

#include "compiler/bit_planes.h"
#include "compiler/compile_sources.h"

#include <QImage>
#include <QList>

class MediaPages {
public:
    MediaPages(const CompileSources& sources, const window_struct& region,
               const file_item_struct& item);

    int count() const { return m_count; }
    bit_planes::page_source source() const {
        return m_text ? bit_planes::page_source::text : bit_planes::page_source::picture;
    }
    // Page `index` (from 0) as a width × height image on black.
    QImage page(int index) const;

private:
    void layoutDocument(const file_item_struct& item);

    const CompileSources& m_sources;
    const window_struct& m_region;
    QString m_path;
    int m_width;
    int m_height;
    int m_vAlign = 0;
    bool m_text = false;
    int m_count = 0;
    QList<QImage> m_pages; // document pages
    QImage m_tall;         // continuous placement: the document as one tall image
    int m_tallHeight = 0;  // the rows of m_tall the document uses
};

// True when the file name ends in ".rvt", ".txt" or ".rtf" exactly as written.
bool is_document_name(const QString& fileName);
// True when the file name (the part after the last '/') has an extension.
bool has_extension(const QString& fileName);

// A page drawn at the top moved down to the centre (vAlign 1) or the bottom (2) by the
// height its lit rows use; a page lit only in row 0, or not at all, stays as it is.
QImage place_vertically(const QImage& page, int vAlign);
// Page `index` of a tall image of `usedHeight` rows cut into pages of `height` rows.
QImage continuous_slice(const QImage& tall, int usedHeight, int index, int width, int height);
