#include "regions/richtext/rich_text_pages.h"

#include "regions/richtext/document_line_boxes.h"
#include "regions/richtext/drawing_font_map.h"
#include "regions/richtext/empty_line_runs.h"
#include "regions/richtext/one_pass_layout.h"
#include "regions/richtext/stretched_pictures.h"
#include "regions/richtext/tall_table_cells.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QtMath>

#include <tuple>

namespace {

QTextCharFormat drawingFormat(const QTextCharFormat& format) {
    QTextCharFormat result = format;
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        result.setFontFamilies({drawing_font_map::drawingFamily(families.first())});
    else if (format.hasProperty(QTextFormat::FontFamily))
        result.setFontFamilies(
            {drawing_font_map::drawingFamily(format.stringProperty(QTextFormat::FontFamily))});
    if (format.hasProperty(QTextFormat::FontPointSize)) {
        result.clearProperty(QTextFormat::FontPointSize);
        result.setProperty(QTextFormat::FontPixelSize,
                           drawing_font_map::pixelSizeForPoints(format.fontPointSize()));
    }
    result.setFontStyleStrategy(QFont::NoAntialias);
    return result;
}

// Qt shapes a paragraph's text again whenever it draws it, unless its layout keeps what it
// shaped: a paragraph over many pages was shaped whole for each of them, so that drawing
// every page of one took the square of its length (a word of 300 000 characters, 25 s).
constexpr int longest_reshaped_paragraph = 256;

void keepLongParagraphsShaped(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() > longest_reshaped_paragraph)
            block.layout()->setCacheEnabled(true);
    }
}

} // namespace

std::pair<int, int> RichTextPages::prepareForDrawing(QTextDocument& document) {
    document.setUndoRedoEnabled(false);
    document.setDocumentMargin(0);
    QFont defaultFont(QStringLiteral("宋体"));
    defaultFont.setPointSize(12);
    document.setDefaultFont(drawing_font_map::drawingFont(defaultFont));
    const QFont base = document.defaultFont();

    // A long document uses a few formats many times over: each is turned once.  Handed out
    // as copies (both parts are shared, not copied): an entry moves when the table grows,
    // and a paragraph's own format is still in use while its runs add theirs.
    struct Turned {
        QTextCharFormat format;
        QFont font;
    };
    QHash<int, Turned> turned;
    const auto turnedOf = [&](int index, const auto& holder) -> Turned {
        auto known = turned.constFind(index);
        if (known == turned.constEnd()) {
            const QTextCharFormat format = drawingFormat(holder.charFormat());
            known = turned.insert(index, {format, format.font().resolve(base)});
        }
        return known.value();
    };

    // Gathered first: changing a fragment's format may merge it with its neighbours.  Every
    // fragment is then written once, in its drawing font with the paragraph's baseline.
    // Paragraphs side by side outside tables, of one own format and line height, take them
    // in one change: a text of many empty lines is as many paragraphs.
    struct Paragraphs {
        int first; // the position of the first
        int last;  // of the last
        int markIndex;
        QTextCharFormat mark; // their own format: it sets the height of an empty line
        std::optional<int> lineHeight;
        QList<document_line_boxes::Run> runs;
    };
    QList<Paragraphs> paragraphs;
    document_line_boxes::ParagraphFitter fitter;
    const QTextFrame* const root = document.rootFrame();
    bool lastInRoot = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int position = block.position();
        const Turned mark = turnedOf(block.charFormatIndex(), block);
        QList<document_line_boxes::Run> runs;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const Turned run = turnedOf(fragment.charFormatIndex(), fragment);
            runs.append({fragment.position(), fragment.length(), run.format, run.font});
        }
        const std::optional<int> lineHeight = fitter.fit(block.blockFormat(), mark.font, runs);
        const bool inRoot = document.frameAt(position) == root;
        if (inRoot && lastInRoot && paragraphs.last().markIndex == block.charFormatIndex() &&
            paragraphs.last().lineHeight == lineHeight) {
            paragraphs.last().last = position;
            paragraphs.last().runs.append(runs);
        } else {
            paragraphs.append({position, position, block.charFormatIndex(), mark.format, lineHeight,
                               std::move(runs)});
        }
        lastInRoot = inRoot;
    }

    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Paragraphs& paragraph : paragraphs) {
        for (const document_line_boxes::Run& run : paragraph.runs) {
            cursor.setPosition(run.position);
            cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
            cursor.setCharFormat(run.format);
        }
        cursor.setPosition(paragraph.first);
        cursor.setPosition(paragraph.last, QTextCursor::KeepAnchor);
        cursor.setBlockCharFormat(paragraph.mark);
        if (paragraph.lineHeight) {
            QTextBlockFormat format;
            format.setLineHeight(*paragraph.lineHeight, QTextBlockFormat::FixedHeight);
            cursor.mergeBlockFormat(format);
        }
    }
    cursor.endEditBlock();
    return {qCeil(fitter.highestRaise()), qCeil(fitter.deepestDrop())};
}

RichTextPages::RichTextPages(QTextDocument& document, QSize contentSize, int vAlign,
                             const document_holds::Read& read)
    : m_document(document), m_size(contentSize), m_vAlign(qBound(0, vAlign, 3)) {
    m_holds.read = read;
    if (m_size.isEmpty()) {
        std::tie(m_textRaise, m_textDrop) = prepareForDrawing(m_document);
        return;
    }
    const document_holds::Layout layout{.page = QSizeF(m_size),
                                        .lineEnd = long_word_breaks::LineEnd::space,
                                        .prepare = [this](QTextDocument& held) {
                                            empty_line_runs::join(held);
                                            std::tie(m_textRaise, m_textDrop) =
                                                prepareForDrawing(held);
                                        }};
    m_holds = document_holds::hold(m_document, layout, read);
    if (m_holds.tooTall)
        return;
    one_pass_layout::layOut(
        m_document, QSizeF(m_size.width(), m_vAlign == v_continuous ? -1 : m_size.height()));
    keepLongParagraphsShaped(m_document);
    StretchedPictures::install(m_document);
    m_layoutHeight = qCeil(m_document.documentLayout()->documentSize().height());
    // Laid out again only where a cell ran over too many pages: the cut is found on the layout.
    if (m_layoutHeight > tall_table_cells::max_pages * m_size.height() &&
        tall_table_cells::hold(m_document, m_size.height())) {
        m_holds.cellsHeld = true;
        m_layoutHeight = qCeil(m_document.documentLayout()->documentSize().height());
    }
    m_pageCount = m_vAlign == v_continuous
                      ? m_layoutHeight / m_size.height() + (m_layoutHeight % m_size.height() > 0)
                      : m_document.pageCount();
    if (m_pageCount > max_pages) {
        // Drawing a page of a table whose cells run over so many pages takes as long as
        // the pages they cross.
        m_holds.tooTall = true;
        m_pageCount = 0;
    }
}

void RichTextPages::drawBand(QImage& target, int top, int height) const {
    QPainter painter(&target);
    painter.translate(0, -top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::red);
    const QRectF band(0, top, m_size.width(), height);
    painter.setClipRect(band);
    // Qt draws the lines whose place reaches the clip it is given; a line whose text its
    // baseline offset moves up into the band (a line many times its text's height has its text
    // at its top, where the layout places it at four fifths down) or down into it lies below
    // or above the band, and was left out: its text was on no page.
    context.clip = band.adjusted(0, -m_textDrop, 0, m_textRaise);
    if (const QTextLayout* paragraph = m_drawn ? m_drawn->soleParagraph(top, height) : nullptr) {
        // As Qt draws the paragraph, without walking its lines to find its box first.
        painter.setPen(context.palette.color(QPalette::Text));
        paragraph->draw(&painter, QPointF(), {}, context.clip);
        return;
    }
    m_document.documentLayout()->draw(&painter, context);
}

void RichTextPages::drawPage(int page, QImage& content) const {
    content.fill(Qt::black);
    if (page < 1 || page > m_pageCount || content.isNull())
        return;
    const int height = m_size.height();
    const int top = (page - 1) * height;
    if (drawsNothing(top, height))
        return;
    if (m_vAlign == v_continuous) {
        drawBand(content, top, qMin(height, m_layoutHeight - top));
        return;
    }
    if (m_vAlign == v_top) {
        drawBand(content, top, height);
        return;
    }
    QImage scratch(content.size(), content.format());
    scratch.fill(Qt::black);
    drawBand(scratch, top, height);
    const int lit = litHeight(scratch);
    if (lit == 0) {
        content = scratch;
        return;
    }
    const int y = m_vAlign == v_centre ? (content.height() - lit) / 2 : content.height() - lit;
    QPainter painter(&content);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, y), scratch, QRect(0, 0, scratch.width(), lit));
}

void RichTextPages::drawTopPages(int first, int count, QImage& band) const {
    band.fill(Qt::black);
    const int shown = qMin(first + count - 1, m_pageCount) - first + 1;
    if (first < 1 || shown < 1 || band.isNull())
        return;
    const int height = m_size.height();
    const int top = (first - 1) * height;
    if (!drawsNothing(top, shown * height))
        drawBand(band, top, shown * height);
}

bool RichTextPages::pageBlank(int page) const {
    if (page < 1 || page > m_pageCount)
        return true;
    if (!m_drawn)
        m_drawn.emplace(m_document);
    return m_drawn->blank((page - 1) * m_size.height(), m_size.height());
}

bool RichTextPages::drawsNothing(int top, int height) const {
    // One page is not worth finding where the document is blank, however often it is drawn:
    // the canvas draws the page it shows again at every click.
    if (!m_drawn && m_firstTopDrawn && *m_firstTopDrawn != top)
        m_drawn.emplace(m_document);
    else if (!m_firstTopDrawn)
        m_firstTopDrawn = top;
    return m_drawn && m_drawn->blank(top, height);
}

int RichTextPages::litHeight(const QImage& image) {
    const QImage rgb =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
            ? image
            : image.convertToFormat(QImage::Format_RGB32);
    for (int y = rgb.height() - 1; y >= 1; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if ((row[x] & 0x00FFFFFF) != 0)
                return y + 1;
        }
    }
    return 0;
}
