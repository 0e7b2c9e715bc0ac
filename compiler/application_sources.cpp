#include "compiler/application_sources.h"

#include "model/colour_codes.h"
#include "model/fixed_text.h"
#include "platform/colour.h"
#include "platform/log_sink.h"
#include "regions/render/media_item_file.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rich_text_page_band.h"
#include "regions/richtext/rich_text_pages.h"
#include "regions/richtext/subtitle_text.h"
#include "regions/template/format_token.h"

#include <QPainter>
#include <QTextDocument>

#include <memory>

namespace {

// The reference point of a character in its cell, so that the turned glyph lies in the
// cell's columns and rows.
QPoint cell_reference(int rotation, int columns, int rows) {
    switch (rotation) {
    case 1:
        return QPoint(columns, 0);
    case 2:
        return QPoint(columns, rows);
    case 3:
        return QPoint(0, rows);
    default:
        return QPoint(0, 0);
    }
}

// A subtitle file's characters drawn one after the other into one image with one painter: a
// glyph is drawn when the part writer asks for it and is gone when it asks for the next.
class DrawnSubtitleGlyphs final : public SubtitleGlyphs {
public:
    explicit DrawnSubtitleGlyphs(int rotation) : m_rotation(rotation) {}

    // False when the file cannot be read; a readable text that is refused has no characters
    // and says why.
    bool load(const QString& path) {
        if (!SubtitleText::load(path, m_document, &m_refusal) && m_refusal.isEmpty())
            return false;
        m_text = std::make_unique<SubtitleText>(m_document);
        m_drawing.emplace(m_text->reader());
        return true;
    }

    int count() const override { return m_refusal.isEmpty() ? m_text->length() : 0; }
    QString refusal() const override { return m_refusal; }

    QSize cellSize(int index) override { return cellOf(m_text->readerAt(index)); }

    const SubtitleGlyph& glyph(int index) override {
        if (index < m_drawing->index())
            m_drawing.emplace(m_text->reader());
        m_drawing->advanceTo(index);
        const SubtitleText::Reader& character = *m_drawing;
        const QSize cell = cellOf(character);
        m_glyph.character = character.character().unicode();
        m_glyph.columns = cell.width();
        m_glyph.rows = cell.height();
        m_glyph.colour_code =
            character.atEnd()
                ? 1
                : colour_to_code(int32_t(colour::fromQColor(character.style().colour)));
        m_glyph.line_width = 0;
        if (character.lineBreak()) {
            SubtitleText::Reader after = character;
            after.next();
            m_glyph.line_width = SubtitleText::measureTextRun(after);
        }
        draw(character, cell);
        return m_glyph;
    }

private:
    QSize cellOf(const SubtitleText::Reader& character) const {
        const int width = character.width();
        const int height = character.height();
        const bool turned = m_rotation == 1 || m_rotation == 3;
        int columns = turned ? height : width;
        const int rows = turned ? width : height;
        if (!character.atEnd() && character.style().font.italic())
            columns += columns / 10;
        return QSize(columns, rows);
    }

    // The image grows to the largest cell met.  A new image needs a new painter; so does one
    // whose earlier glyph a caller still holds, which must not change under it.
    void makeRoomFor(QSize cell) {
        const QSize needed = cell.expandedTo(QSize(1, 1));
        if (m_painter && m_glyph.cell.isDetached() && m_glyph.cell.width() >= needed.width() &&
            m_glyph.cell.height() >= needed.height())
            return;
        m_painter.reset();
        m_glyph.cell = QImage(needed.expandedTo(m_glyph.cell.size()), QImage::Format_RGB32);
        m_glyph.cell.fill(Qt::black);
        m_painter.emplace(&m_glyph.cell);
        m_painter->setPen(Qt::white);
        m_font = -1;
    }

    void draw(const SubtitleText::Reader& character, QSize cell) {
        makeRoomFor(cell);
        const QRgb black = qRgb(0, 0, 0);
        for (int y = 0; y < cell.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(m_glyph.cell.scanLine(y));
            std::fill(line, line + cell.width(), black);
        }
        if (character.atEnd() || character.lineBreak())
            return;
        const SubtitleStyle& style = character.style();
        if (style.fontIndex != m_font) {
            m_painter->setFont(m_text->drawingFont(style));
            m_font = style.fontIndex;
        }
        // Set only when it changes: every transform set makes the next text drawn bring the
        // painter's state up to date again.
        const QTransform transform = SubtitleText::characterTransform(
            cell_reference(m_rotation, cell.width(), cell.height()), m_rotation);
        if (m_painter->transform() != transform)
            m_painter->setTransform(transform);
        m_painter->drawText(QPoint(0, m_text->lineBox(style).ascent),
                            QString(character.character()));
    }

    const int m_rotation;
    QString m_refusal;
    QTextDocument m_document;
    std::unique_ptr<SubtitleText> m_text;
    std::optional<SubtitleText::Reader> m_drawing;
    SubtitleGlyph m_glyph;
    std::optional<QPainter> m_painter; // on m_glyph.cell, so ended before it goes
    int m_font = -1;
};

} // namespace

std::optional<TextLayout> layout_document_pages(const window_struct& region,
                                                const file_item_struct& item, int pageHeight) {
    auto document = std::make_shared<QTextDocument>();
    QString refusal;
    document_holds::Read read;
    const QString path = ansi_text(item.file_name);
    if (rich_text_file::load(path, *document, &refusal, &read) !=
        rich_text_file::LoadResult::loaded) {
        // A file that is there but was refused (a pipe, a device, too large) refuses the
        // compile; a missing one has no pages (the compile refuses it before, for its file).
        if (refusal.isEmpty())
            return std::nullopt;
        TextLayout refused;
        refused.refusal = refusal;
        return refused;
    }
    const QSize size(region.inner_width, pageHeight);
    if (size.isEmpty())
        return TextLayout{};
    // The layout outlives this call inside draw_page, which draws from the one document.
    auto pages = std::make_shared<const RichTextPages>(*document, size, RichTextPages::v_top, read);
    // The same message the canvas gives of the file, a line of the log for each hold.
    const QString held = document_holds::message(pages->holds(), document_holds::Road::drawn, path);
    for (const QString& line : held.split(u'\n', Qt::SkipEmptyParts))
        log_prompt(log_colour::red, line);
    TextLayout layout;
    layout.page_count = pages->pageCount();
    const int before = (layout.page_count - 1) * pageHeight;
    layout.last_page_height = std::clamp(pages->layoutHeight() - before, 0, pageHeight);
    // The compile draws every page in order: a band of them at a time.  The band draws from
    // the pages, which the closure keeps alive with their document.
    auto band = std::make_shared<RichTextPageBand>(*pages, size);
    layout.draw_page = [document, pages, band](int index, QImage& into) {
        band->drawPage(index + 1, into);
    };
    layout.page_blank = [pages](int index) { return pages->pageBlank(index + 1); };
    return layout;
}

std::unique_ptr<SubtitleGlyphs> subtitle_item_glyphs(const window_struct&,
                                                     const file_item_struct& item) {
    auto glyphs = std::make_unique<DrawnSubtitleGlyphs>(item.rotate);
    if (!glyphs->load(ansi_text(item.file_name)))
        return nullptr;
    return glyphs;
}

CompileSources application_compile_sources(const DigitGroups& digitGroups,
                                           std::function<void(const QString&)> regionStarted) {
    CompileSources sources = default_compile_sources();
    sources.layout_text = layout_document_pages;
    sources.subtitle_glyphs = subtitle_item_glyphs;
    sources.item_file_refusal = [](const window_struct& region, const file_item_struct& item) {
        return media_item_file::program_refusal(region.kind, ansi_text(item.file_name));
    };
    sources.parse_format_token = ParseFormatToken;
    sources.digit_groups = digitGroups;
    sources.region_started = std::move(regionStarted);
    return sources;
}
