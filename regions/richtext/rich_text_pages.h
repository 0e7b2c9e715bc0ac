#pragma once

#include "regions/richtext/document_holds.h"
#include "regions/richtext/drawn_extents.h"

#include <QImage>
#include <QSize>
#include <QStringList>
#include <QTextDocument>

#include <optional>
#include <utility>

// A document laid out as the pages a region shows: no margin, as wide as the region's
// content, fonts drawn as on the sign (drawing_font_map), text without a colour of its own
// in red on black.
//
// Placement (`v_align`): 0 top, 1 centre, 2 bottom: pages of the content height, the lit
// part of a page moved to the middle or the bottom; 3 continuous: the whole text laid out as
// one tall page and shown in content-high bands.  Values below 0 act as 0, above 3 as 3.
class RichTextPages {
public:
    enum VAlign { v_top = 0, v_centre = 1, v_bottom = 2, v_continuous = 3 };

    // Lays `document` out; its fonts are changed for drawing, it is held to what the region's
    // pages show (document_holds), runs of empty lines become one paragraph each
    // (empty_line_runs), and table cells are held to what a cell shows (tall_table_cells), so
    // pass a document loaded for this purpose, with what reading it left out (`read`).  It
    // must outlive this object.  It is laid out in one pass (one_pass_layout), which makes
    // its tables and frames anew: pointers to them and cursors in it do not outlast this.
    RichTextPages(QTextDocument& document, QSize contentSize, int vAlign,
                  const document_holds::Read& read = {});

    // The most pages a region can show: its part file counts them in 16 bits.
    static constexpr int max_pages = 65535;

    // 0 for a content area without pixels, and for a document too tall to show.
    int pageCount() const { return m_pageCount; }
    // Whether the document could reach further down than the layout can count
    // (layout_extent), and is not laid out, or takes more than max_pages pages.
    bool tooTall() const { return m_holds.tooTall; }
    // Whether table cells ran over more pages than a cell shows (tall_table_cells), and lost
    // the lines past them.
    bool cellsHeld() const { return m_holds.cellsHeld; }
    // Whether the document's fonts were held (document_fonts).
    bool fontsHeld() const { return m_holds.fontsHeld; }
    // Whether paragraphs' or tables' sides left their lines too little of the width and were
    // held (side_margins).
    bool sidesHeld() const { return m_holds.sidesHeld; }
    // All that was held, reading included: document_holds::message tells it.
    const document_holds::Result& holds() const { return m_holds; }
    // Height of the laid-out text in pixels.
    int layoutHeight() const { return m_layoutHeight; }

    // Fills `content` black and draws page `page` (from 1) into it; a page outside 1 ..
    // pageCount() leaves it black, and so does a page where the document draws nothing
    // (DrawnExtents, found when a second page is drawn).
    void drawPage(int page, QImage& content) const;

    // For pages placed at the top: fills `band` black and draws pages `first` .. `first` +
    // `count` − 1 (from 1) into it one under the other, each as drawPage() draws it.  Qt
    // draws the borders of a table cell once for every page the cell spans whichever page
    // is drawn, so that a band of pages drawn at once costs little more than one.
    void drawTopPages(int first, int count, QImage& band) const;
    // Whether page `page` (from 1) is black however it is drawn (DrawnExtents), as drawPage()
    // finds it: outside 1 .. pageCount() it is.  Found without drawing, for a caller that
    // takes every page and need not draw those that show nothing.
    bool pageBlank(int page) const;
    int vAlign() const { return m_vAlign; }

    // Sets the document up for drawing on the sign: fonts mapped, sizes in pixels, no
    // antialiasing, no margin, 宋体 12 points where nothing else is said.  Gives the most its
    // lines' text is moved from where the layout places the lines (document_line_boxes): up
    // (`first`) and down (`second`), in pixels.
    static std::pair<int, int> prepareForDrawing(QTextDocument& document);

    // 1 + the lowest row below row 0 that holds a pixel that is not black; 0 when there is
    // none (a page lit only in row 0 counts as empty).
    static int litHeight(const QImage& image);

private:
    void drawBand(QImage& target, int top, int height) const;
    // Whether rows `top` .. `top + height` are black however drawn; finds the document's
    // drawn extents when rows other than those drawn first are drawn.
    bool drawsNothing(int top, int height) const;

    QTextDocument& m_document;
    QSize m_size;
    int m_vAlign;
    int m_pageCount = 0;
    int m_layoutHeight = 0;
    // How far a line's text may stand above (raise) and below (drop) the line's own place.
    int m_textRaise = 0;
    int m_textDrop = 0;
    document_holds::Result m_holds;
    mutable std::optional<int> m_firstTopDrawn;
    mutable std::optional<DrawnExtents> m_drawn;
};
