#include "compiler/image_text_part.h"

#include "compiler/compile_messages.h"
#include "compiler/media_pages.h"
#include "compiler/media_part_layout.h"
#include "model/fixed_text.h"
#include "regions/richtext/rich_text_file.h"

#include <memory>
#include <vector>

using namespace compiled;

namespace {

QByteArray part_head(const window_struct& region, char type) {
    return file_header(kind_part, type) + name_field(fixed_text(region.name));
}

std::vector<file_item_struct*> items_of(const window_struct& region) {
    return ring_members(region.first_file, region.file_count);
}

QByteArray item_record_bytes(const file_item_struct& item, bool subtitle) {
    namespace f = item_record;
    QByteArray record(record_size, '\0');
    put(record, f::marker, item_marker);
    put(record, f::effect, uint32_t(item.in_action));
    put(record, f::speed, uint32_t(item.in_speed));
    put(record, f::align, uint32_t(item.align));
    put(record, f::rotate, uint32_t(item.rotate));
    put(record, f::stay, uint32_t(item.stay));
    put(record, f::enter_stay, uint32_t(item.enter_stay));
    if (subtitle)
        put(record, f::segmenting, uint32_t(item.v_align));
    return record;
}

QByteArray character_record_bytes(const SubtitleGlyph& glyph) {
    namespace f = character_record;
    QByteArray record(record_size, '\0');
    put(record, f::marker, page_marker);
    // The one little-endian field of these files.
    put8(record, f::character.at, glyph.character & 0xFF);
    put8(record, f::character.at + 1, glyph.character >> 8);
    put(record, f::columns, uint32_t(glyph.columns));
    put(record, f::rows, uint32_t(glyph.rows));
    put(record, f::colour,
        glyph.colour_code >= 1 && glyph.colour_code <= 7 ? glyph.colour_code : 1);
    put(record, f::column_bytes, uint32_t(row_bytes(glyph.rows)));
    put(record, f::line_width, uint32_t(glyph.line_width));
    return record;
}

bool subtitle_source_file(const file_item_struct& item) {
    const rich_text_file::Kind kind = rich_text_file::kindOf(ansi_text(item.file_name));
    return kind == rich_text_file::Kind::rtf || kind == rich_text_file::Kind::txt;
}

QString region_label(const window_struct& region) {
    return fixed_text(region.name);
}

// Whether a glyph cell's bits fit the controller's buffer and its sizes their fields.
bool glyph_fits(QSize cell) {
    return cell.width() >= 0 && cell.height() >= 0 && cell.width() <= 0xFFFF &&
           cell.height() <= 0xFFFF &&
           int64_t(cell.width()) * row_bytes(cell.height()) <= page_buffer_size;
}

// False when the user asked the compile to stop meanwhile: the part then fails.
bool report_item_progress(const CompileSources& sources, int position, int maximum,
                          PartOutput& out) {
    if (sources.item_progress)
        sources.item_progress(position, maximum);
    if (!compile_stop_requested(sources))
        return true;
    out.fail(QString());
    return false;
}

} // namespace

bool write_image_region_part(window_struct& region, PartOutput& out, const CompileSources& sources,
                             uint8_t colourMode) {
    const int width = std::max(region.inner_width, 0);
    const int height = std::max(region.inner_height, 0);
    const int planes = bit_planes::plane_count(colourMode);
    const int stride = row_bytes(width);
    const int64_t planeSize = int64_t(height) * stride;

    std::vector<std::unique_ptr<MediaPages>> pages;
    const std::vector<file_item_struct*> items = items_of(region);
    region.page_total = 0;
    const auto refuse = [&](const MediaPages& item) {
        out.fail(compile_messages::regionRefused(region_label(region), item.failure()));
        return false;
    };
    for (file_item_struct* item : items) {
        pages.push_back(std::make_unique<MediaPages>(sources, region, *item));
        // A document that cannot be read has no pages to stand for it: blank pages sent in
        // its place are not what the user put there.
        if (!pages.back()->failure().isEmpty())
            return refuse(*pages.back());
        item->page_count = pages.back()->count();
        region.page_total += item->page_count;
    }
    if (width > 0xFFFF || height > 0xFFFF ||
        (region.page_total > 0 && planes * planeSize > page_buffer_size)) {
        out.fail(compile_messages::regionPageTooLarge(region_label(region), page_buffer_size));
        return false;
    }

    QByteArray block(media_part::region_block.size, '\0');
    put(block, image_block::width, uint32_t(width));
    put(block, image_block::height, uint32_t(height));
    put(block, image_block::total_pages, uint32_t(region.page_total));
    put(block, image_block::planes, uint32_t(planes));
    put(block, image_block::row_bytes, uint32_t(stride));
    put(block, image_block::plane_size, uint32_t(planeSize));
    out.reserve(media_part::items_at + qint64(items.size()) * record_size +
                qint64(region.page_total) * (page_record_marker_size + planes * planeSize));
    if (!out.write(part_head(region, type_image_text) + block))
        return false;

    // Each page is drawn, split and written before the next is drawn, all into one image, so
    // that the region holds one page in memory however long its documents are.
    QImage page;
    const QByteArray pageMarker(1, char(page_marker));
    // A black page lights no pixel of any plane.
    const QByteArray blankPlanes(planes * planeSize, '\0');
    for (size_t i = 0; i < items.size(); ++i) {
        if (!out.write(item_record_bytes(*items[i], false)))
            return false;
        MediaPages& item = *pages[i];
        if (!report_item_progress(sources, 1, item.count(), out))
            return false;
        for (int p = 0; p < item.count(); ++p) {
            if (item.pageBlank(p)) {
                if (!out.write(pageMarker) || !out.write(blankPlanes) ||
                    !report_item_progress(sources, p + 2, item.count(), out))
                    return false;
                continue;
            }
            item.drawPage(p, page);
            // A black page in place of a picture is not what the user put there: the region
            // is refused rather than sent dark.
            if (!item.failure().isEmpty())
                return refuse(item);
            if (!out.write(pageMarker) ||
                !out.write(bit_planes::page_planes(page, width, height, colourMode, item.source())))
                return false;
            if (!report_item_progress(sources, p + 2, item.count(), out))
                return false;
        }
        pages[i].reset(); // the item's document is not needed again
    }
    return true;
}

bool write_subtitle_region_part(window_struct& region, PartOutput& out,
                                const CompileSources& sources) {
    const auto refuseTooLarge = [&] {
        out.fail(compile_messages::regionCharactersTooLarge(region_label(region)));
        return false;
    };
    // Every item's text is opened and its cells measured before anything is written, so that
    // a character too large for the controller refuses the part whole.  No glyph is drawn
    // yet: each is drawn as it is written and gone before the next.
    const std::vector<file_item_struct*> items = items_of(region);
    std::vector<std::unique_ptr<SubtitleGlyphs>> glyphs;
    int64_t total = 0;
    qint64 partSize = media_part::items_at;
    for (file_item_struct* item : items) {
        if (sources.item_file_refusal && subtitle_source_file(*item)) {
            if (const QString why = sources.item_file_refusal(region, *item); !why.isEmpty()) {
                out.fail(compile_messages::regionRefused(region_label(region), why));
                return false;
            }
        }
        std::unique_ptr<SubtitleGlyphs> characters;
        if (sources.subtitle_glyphs && subtitle_source_file(*item))
            characters = sources.subtitle_glyphs(region, *item);
        if (characters && !characters->refusal().isEmpty()) {
            out.fail(compile_messages::regionRefused(region_label(region), characters->refusal()));
            return false;
        }
        partSize += record_size;
        if (characters) {
            total += characters->count();
            for (int k = 0; k < characters->count(); ++k) {
                const QSize cell = characters->cellSize(k);
                if (!glyph_fits(cell))
                    return refuseTooLarge();
                partSize += record_size + qint64(cell.width()) * row_bytes(cell.height());
            }
        }
        glyphs.push_back(std::move(characters));
    }
    region.page_total = int32_t(total);
    out.reserve(partSize);

    QByteArray block(media_part::region_block.size, '\0');
    put(block, subtitle_block::width, uint32_t(std::max(region.inner_width, 0)));
    put(block, subtitle_block::height, uint32_t(std::max(region.inner_height, 0)));
    put(block, subtitle_block::total_characters, uint32_t(total));
    if (!out.write(part_head(region, type_subtitle) + block))
        return false;

    for (size_t i = 0; i < items.size(); ++i) {
        if (!out.write(item_record_bytes(*items[i], true)))
            return false;
        const int count = glyphs[i] ? glyphs[i]->count() : 0;
        if (!report_item_progress(sources, 1, count, out))
            return false;
        for (int k = 0; k < count; ++k) {
            const SubtitleGlyph& glyph = glyphs[i]->glyph(k);
            if (!glyph_fits(QSize(glyph.columns, glyph.rows)))
                return refuseTooLarge();
            if (!out.write(character_record_bytes(glyph) +
                           bit_planes::glyph_columns(glyph.cell, glyph.columns, glyph.rows)))
                return false;
            if (!report_item_progress(sources, k + 2, count, out))
                return false;
        }
        glyphs[i].reset(); // the item's text is not needed again
    }
    return true;
}
