#include "compiler/application_sources.h"

#include "model/colour_codes.h"
#include "model/fixed_text.h"
#include "platform/colour.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rich_text_pages.h"
#include "regions/richtext/subtitle_text.h"
#include "regions/template/format_token.h"

#include <QPainter>
#include <QTextDocument>

#include <memory>

namespace {

QImage black_image(int width, int height) {
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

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

SubtitleGlyph glyph_of(const SubtitleText& text, int index, int rotation) {
    const SubtitleCharacter& character = text.at(index);
    const int width = text.width(index);
    const int height = text.height(index);
    const bool turned = rotation == 1 || rotation == 3;
    SubtitleGlyph glyph;
    glyph.character = character.character.unicode();
    glyph.columns = turned ? height : width;
    glyph.rows = turned ? width : height;
    if (character.font.italic())
        glyph.columns += glyph.columns / 10;
    glyph.colour_code = colour_to_code(int32_t(colour::fromQColor(character.colour)));
    if (character.character == u'\r')
        glyph.line_width = text.measureTextRun(index);
    glyph.cell = black_image(glyph.columns, glyph.rows);
    QPainter painter(&glyph.cell);
    text.drawCharacter(painter, index, cell_reference(rotation, glyph.columns, glyph.rows),
                       rotation, Qt::white);
    return glyph;
}

} // namespace

std::optional<TextLayout> layout_document_pages(const window_struct& region,
                                                const file_item_struct& item, int pageHeight) {
    auto document = std::make_shared<QTextDocument>();
    if (rich_text_file::load(ansi_text(item.file_name), *document) !=
        rich_text_file::LoadResult::loaded)
        return std::nullopt;
    const QSize size(region.inner_width, pageHeight);
    if (size.isEmpty())
        return TextLayout{};
    // The layout outlives this call inside draw_page, which draws from the one document.
    auto pages = std::make_shared<const RichTextPages>(*document, size, RichTextPages::v_top);
    TextLayout layout;
    layout.page_count = pages->pageCount();
    const int before = (layout.page_count - 1) * pageHeight;
    layout.last_page_height = std::clamp(pages->layoutHeight() - before, 0, pageHeight);
    layout.draw_page = [document, pages](int index, QImage& into) {
        pages->drawPage(index + 1, into);
    };
    return layout;
}

std::vector<SubtitleGlyph> subtitle_item_glyphs(const window_struct&,
                                                const file_item_struct& item) {
    QTextDocument document;
    if (!SubtitleText::load(ansi_text(item.file_name), document))
        return {};
    const SubtitleText text(document);
    std::vector<SubtitleGlyph> glyphs;
    glyphs.reserve(size_t(text.length()));
    for (int i = 0; i < text.length(); ++i)
        glyphs.push_back(glyph_of(text, i, item.rotate));
    return glyphs;
}

CompileSources application_compile_sources(const DigitGroups& digitGroups,
                                           std::function<void(const QString&)> regionStarted) {
    CompileSources sources = default_compile_sources();
    sources.layout_text = layout_document_pages;
    sources.subtitle_glyphs = subtitle_item_glyphs;
    sources.parse_format_token = ParseFormatToken;
    sources.digit_groups = digitGroups;
    sources.region_started = std::move(regionStarted);
    return sources;
}
