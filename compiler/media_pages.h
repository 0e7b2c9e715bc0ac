#pragma once

// The pages of one media item of an image/text region at the region's content size: a
// document laid out page by page and placed by the item's vertical placement, or the frames
// of a picture.  Which one an item is follows from its file name's extension, in any case:
// ".rvt", ".txt" and ".rtf" are documents, anything else a picture, and a name without an
// extension has no pages.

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
    // Draws page `index` (from 0) into `into` on black, made width × height first where it
    // is not; pass the same image for every page so that its memory is used again.
    void drawPage(int index, QImage& into);
    // Whether page `index` is black, known without drawing it: a document whose lines or
    // pictures stand pages apart has page after page of nothing.  False when it is not known.
    bool pageBlank(int index) const;
    // Why the item shows nothing of what it should, naming the file: before any page is
    // drawn, that its file cannot be read at all (a document, which then has no pages); after,
    // why the page drawn last is black instead of the item's picture (the picture cannot be
    // read or decoded).  Empty when it shows what it should.
    const QString& failure() const { return m_failure; }

private:
    void layoutDocument(const file_item_struct& item);
    void drawDocumentPage(int index, QImage& into);
    void drawTallPage();

    const CompileSources& m_sources;
    const window_struct& m_region;
    QString m_path;
    int m_width;
    int m_height;
    int m_vAlign = 0;
    bool m_text = false;
    int m_count = 0;
    TextLayout m_layout;  // documents
    QImage m_tall;        // continuous placement: the first tall page, drawn when first needed
    int m_tallHeight = 0; // the rows of the tall page the document uses
    QString m_failure;
};

// True when the file name's extension is ".rvt", ".txt" or ".rtf", whatever its case.
bool is_document_name(const QString& fileName);
// True when the file name (the part after the last '/') has an extension.
bool has_extension(const QString& fileName);

// Makes `image` a width × height Format_RGB32 image filled black, keeping its memory when it
// already is one of that size.
void reset_to_black(QImage& image, int width, int height);
// Makes `image` a width × height Format_RGB32 image, keeping its memory, and its pixels, when
// it already is one of that size.
void make_page_sized(QImage& image, int width, int height);
// Moves a page drawn at the top down to the centre (vAlign 1) or the bottom (2) by the height
// its lit rows use; a page lit only in row 0, or not at all, stays as it is.
void place_vertically(QImage& page, int vAlign);
// Draws page `index` of a tall image of `usedHeight` rows, cut into pages of `into`'s height,
// into `into` on black.
void continuous_slice(const QImage& tall, int usedHeight, int index, QImage& into);
