/*
 * Reads compiled program files, packed or with separate part files, back into a DecodedProgram and
 * checks them against the expected layout. decode_head comes first: it fills in the screen
 * settings and a list of index entries. The entry points then get the bytes of an entry, as a
 * slice of the packed file or through a loader, and add_part passes them to the decoder for the
 * part's type. The program and its parts are read by separate Walk objects, which hold the reader,
 * the mode and the first error. A strict decode ends at the first disagreement, while a lenient
 * one passes over what it can and keeps what it read.
 */
#include "compiler/program_decoder.h"

#include "compiler/border_part_layout.h"
#include "compiler/dynamic_part_layout.h"
#include "compiler/media_part_layout.h"
#include "compiler/program_file_layout.h"
#include "compiler/speech_part_layout.h"
#include "compiler/template_part_layout.h"
#include "platform/bounded_file.h"
#include "platform/byte_reader.h"
#include "platform/text_codec.h"

#include <QDir>
#include <QFileInfo>

using namespace compiled;

namespace {

// One walk through a block.  A disagreement fails a strict walk and is passed over by a
// lenient one; running out of bytes stops both.
class Walk {
public:
    // Without `keep`, the walk only checks: it keeps no pages or characters, and what else it
    // keeps refers into `bytes` instead of copying it.
    Walk(const QByteArray& bytes, DecodeMode mode, bool keep = true)
        : in(bytes, !keep), m_mode(mode), m_keep(keep) {}

    // The decoders read through this directly. A walk that only checks gets views of `bytes` from
    // it, so `bytes` has to outlive whatever such a walk stored.
    ByteReader in;

    // Records a disagreement; true while the walk may go on.
    bool expect(bool condition, const QString& what) {
        // A lenient walk returns true here without storing the message, so a true result does not
        // prove that the condition held. Code that depends on the condition has to test it again,
        // as the item loops do with their marker.
        if (condition || m_mode == DecodeMode::lenient)
            return true;
        // The first message is kept, since a later failure may just follow from the first one.
        if (m_error.isEmpty())
            m_error = what;
        return false;
    }
    // True when `count` bytes from `at` are there; otherwise the walk stops.
    bool need(qint64 at, qint64 count, const QString& what) {
        if (in.has(at, count))
            return true;
        // Unlike expect(), this stores its message in both modes. A lenient walk can therefore end
        // with a text in error() although failed() is false.
        if (m_error.isEmpty())
            m_error = what + QStringLiteral(": 文件过短");
        // Lets an outer loop see that an inner loop broke off for lack of bytes and not because
        // its records were finished.
        m_stopped = true;
        return false;
    }
    bool strict() const { return m_mode == DecodeMode::strict; }
    bool keeps() const { return m_keep; }
    bool failed() const { return strict() && !m_error.isEmpty(); }
    bool stopped() const { return m_stopped; }
    const QString& error() const { return m_error; }

private:
    DecodeMode m_mode;
    bool m_keep;
    QString m_error;
    bool m_stopped = false;
};

// The name field that follows the header: UTF-16LE up to the first 0.
QString name_of(const ByteReader& in) {
    return text_codec::fromUtf16LeUpToNul(in.bytes(header_size, name_field_size));
}

// No byte has index -1, so none is left out. A file whose check byte is the XOR of its other bytes
// gives 0 here: bytes 0x12 and 0x34 need the check byte 0x26, and the three together cancel out.
uint8_t xor_all(const QByteArray& bytes) {
    return xor_except(bytes, -1);
}

// `type` is what the caller expects from the index, so this also catches a part stored under the
// wrong entry. Bytes missing from the head fail in both modes; the comparisons after that fail a
// strict walk only.
bool check_part_header(Walk& w, char type) {
    const ByteReader& in = w.in;
    if (!w.need(0, head_size, QStringLiteral("文件头")))
        return false;
    const uint8_t variant = type == type_template ? variant_template : variant_plain;
    // The tests run in file order and a strict walk stops at the first that fails. Border parts
    // are exempt from the zero check byte because they carry a real one, which decode_border tests
    // over the whole part.
    return w.expect(in.bytes(0, header::signature) == QByteArray(signature),
                    QStringLiteral("文件标志不符")) &&
           w.expect(in.number(0, header::file_kind) == kind_part, QStringLiteral("文件类别不符")) &&
           w.expect(in.number(0, header::part_type) == uint8_t(type),
                    QStringLiteral("分区类型与索引不符")) &&
           w.expect(in.number(0, header::variant) == variant,
                    QStringLiteral("文件头第13字节不符")) &&
           w.expect(in.zeros(0, header::reserved_before_check) &&
                        in.zeros(0, header::reserved_after_check),
                    QStringLiteral("文件头保留字节非0")) &&
           w.expect(type == type_border || in.number(0, header::check) == 0,
                    QStringLiteral("分区校验字节非0"));
}

// The caller must have made sure that a whole record is there at `at`. Image and subtitle items
// share this record.
DecodedMediaItem media_item(const ByteReader& in, qint64 at, bool subtitle) {
    namespace f = item_record;
    DecodedMediaItem item;
    item.effect = uint8_t(in.number(at, f::effect));
    item.speed = uint8_t(in.number(at, f::speed));
    item.align = uint8_t(in.number(at, f::align));
    item.rotate = uint8_t(in.number(at, f::rotate));
    item.stay = uint16_t(in.number(at, f::stay));
    item.enter_stay = uint16_t(in.number(at, f::enter_stay));
    // Only subtitle items use this field; for an image item it keeps the default of
    // DecodedMediaItem.
    if (subtitle)
        item.segmenting = uint8_t(in.number(at, f::segmenting));
    return item;
}

// The walk ends where it must: at the end of the part.
bool ends_at(Walk& w, qint64 at) {
    return w.expect(at == w.in.size(), QStringLiteral("文件末尾有多余字节"));
}

// After the region block comes a run of items, each one record followed by its pages. No item or
// page carries a length, so the position of the next one follows from the page size computed here.
bool decode_image(Walk& w, DecodedPart& part, uint8_t colourMode) {
    namespace f = image_block;
    const ByteReader& in = w.in;
    const qint64 block = media_part::region_block.at;
    if (!w.need(block, media_part::region_block.size, QStringLiteral("图文区域块")))
        return false;
    part.content_width = int(in.number(block, f::width));
    part.content_height = int(in.number(block, f::height));
    part.total = in.number(block, f::total_pages);
    part.planes = int(in.number(block, f::planes));
    part.row_bytes = int(in.number(block, f::row_bytes));
    part.plane_size = in.number(block, f::plane_size);
    // The stated sizes have to agree with each other, because the walk below steps by them. Colour
    // mode 0 means one plane and mode 2 means three; 8 bytes per row and 32 rows need a plane size
    // of 256.
    if (!w.expect(part.planes == colourMode + 1, QStringLiteral("颜色层数不符")) ||
        !w.expect(part.row_bytes == row_bytes(part.content_width),
                  QStringLiteral("行字节数不符")) ||
        !w.expect(part.plane_size == qint64(part.row_bytes) * part.content_height,
                  QStringLiteral("颜色层大小不符")) ||
        !w.expect(in.zeros(block, f::reserved), QStringLiteral("图文区域块保留字节非0")))
        return false;
    // Widened before multiplying, so that large stated sizes do not overflow 32 bits. Three planes
    // of 256 bytes make a page of 768 bytes.
    const qint64 pageSize = qint64(part.planes) * qint64(part.plane_size);
    qint64 at = media_part::items_at;
    uint32_t pages = 0;
    while (at < in.size()) {
        if (!w.expect(in.u8(at) == item_marker, QStringLiteral("图文项目标志不符")))
            return false;
        // The marker is tested again because expect() lets a lenient walk pass with a wrong one.
        // Without a marker there is no way to tell where the next item starts, so the walk ends
        // there and keeps the items before it.
        if (in.u8(at) != item_marker || !w.need(at, record_size, QStringLiteral("图文项目")))
            break;
        DecodedImageItem item{media_item(in, at, false), {}};
        at += record_size;
        // The pages of an item end at the first byte that is not a page marker; the outer loop
        // then requires an item marker at the same place.
        while (at < in.size() && in.u8(at) == page_marker) {
            const qint64 planesAt = at + page_record_marker_size;
            if (!w.need(planesAt, pageSize, QStringLiteral("图文页")))
                break;
            // A walk that only checks still steps over the page and counts it, so that the total
            // below can be compared.
            if (w.keeps())
                item.pages << DecodedPage{in.bytes(planesAt, pageSize)};
            at = planesAt + pageSize;
            ++pages;
        }
        // An item whose pages are cut short is still added, with the pages that were complete.
        part.image_items << item;
        if (w.stopped())
            break;
    }
    // The total holds only the low 16 bits of the page count: 65537 pages are stated as 1.
    return w.expect((pages & 0xFFFF) == part.total, QStringLiteral("总页数不符")) && ends_at(w, at);
}

// Follows the same plan as decode_image, but the characters vary in size, so the length of a
// bitmap comes from the character's own record.
bool decode_subtitle(Walk& w, DecodedPart& part) {
    const ByteReader& in = w.in;
    const qint64 block = media_part::region_block.at;
    if (!w.need(block, media_part::region_block.size, QStringLiteral("字幕区域块")))
        return false;
    part.content_width = int(in.number(block, subtitle_block::width));
    part.content_height = int(in.number(block, subtitle_block::height));
    part.total = in.number(block, subtitle_block::total_characters);
    if (!w.expect(in.zeros(block, subtitle_block::reserved),
                  QStringLiteral("字幕区域块保留字节非0")))
        return false;
    qint64 at = media_part::items_at;
    uint32_t characters = 0;
    while (at < in.size()) {
        if (!w.expect(in.u8(at) == item_marker, QStringLiteral("字幕项目标志不符")))
            return false;
        // Ends a lenient walk at a wrong marker, as in decode_image.
        if (in.u8(at) != item_marker || !w.need(at, record_size, QStringLiteral("字幕项目")))
            break;
        DecodedSubtitleItem item{media_item(in, at, true), {}};
        at += record_size;
        while (at < in.size() && in.u8(at) == page_marker) {
            if (!w.need(at, record_size, QStringLiteral("字符记录")))
                break;
            namespace f = character_record;
            // The low byte comes first: bytes 0x2D 0x4E give the character 0x4E2D.
            DecodedCharacter c;
            // The one little-endian field of these files.
            c.character =
                char16_t(in.u8(at + f::character.at) | in.u8(at + f::character.at + 1) << 8);
            c.columns = int(in.number(at, f::columns));
            c.rows = int(in.number(at, f::rows));
            c.colour_code = uint8_t(in.number(at, f::colour));
            // The bitmap is stored by columns, so the bytes per column depend on the number of
            // rows. A character of 16 columns with 2 bytes each takes 32 bytes after its record.
            const int perColumn = int(in.number(at, f::column_bytes));
            c.line_width = int(in.number(at, f::line_width));
            if (!w.expect(perColumn == row_bytes(c.rows), QStringLiteral("字符列字节数不符")) ||
                !w.expect(in.zeros(at, f::reserved), QStringLiteral("字符记录保留字节非0")))
                return false;
            const qint64 bits = qint64(c.columns) * perColumn;
            // A character without its full bitmap is neither kept nor counted, and the break
            // leaves `at` on its record.
            if (!w.need(at + record_size, bits, QStringLiteral("字符点阵")))
                break;
            if (w.keeps()) {
                c.bits = in.bytes(at + record_size, bits);
                item.characters << c;
            }
            // Record and bitmap are stepped over together; this has to happen whether or not the
            // character is kept.
            at += record_size + bits;
            ++characters;
        }
        part.subtitle_items << item;
        if (w.stopped())
            break;
    }
    // Here the count is compared in full, without the 16-bit mask that image parts need.
    return w.expect(characters == part.total, QStringLiteral("总字符数不符")) && ends_at(w, at);
}

// Line section, end record, glyph table, end record and glyph images from `at`; the
// offsets `tableAt` and `imagesAt` are what the part states.
bool decode_text_section(Walk& w, DecodedPart& part, qint64 at, int lineCount, int glyphCount,
                         qint64 tableAt, qint64 imagesAt, int lineCountBits) {
    const ByteReader& in = w.in;
    // The lines are not counted off by `lineCount`; they end at the first record without the line
    // marker, which should be the zero end record. The stated count is compared afterwards.
    while (in.has(at, record_size) && in.u8(at) == line_marker) {
        namespace f = line_record;
        DecodedLine line;
        line.x = int(in.number(at, f::x));
        line.y = int(in.number(at, f::y));
        const int codes = int(in.number(at, f::code_count));
        if (!w.expect(in.zeros(at, f::reserved), QStringLiteral("行记录保留字节非0")))
            return false;
        const qint64 codesAt = at + record_size;
        // The code count comes from the file, so the whole list of codes must be there before the
        // loop reads it.
        if (!w.need(codesAt, f::code_size * qint64(codes), QStringLiteral("标记码")))
            return false;
        for (int i = 0; i < codes; ++i)
            line.codes << in.u32(codesAt + f::code_size * i);
        part.text.lines << line;
        at = codesAt + f::code_size * qint64(codes);
    }
    // The stated count is only as wide as its field, so the real one is cut to the same width.
    // With 8 bits the mask is 255, and 256 lines are stated as 0.
    const int mask = (1 << lineCountBits) - 1;
    // `at` now stands on the end record, and the glyph table must start right behind it.
    if (!w.expect((part.text.lines.size() & mask) == lineCount, QStringLiteral("模板行数不符")) ||
        !w.expect(in.zeros(at, record_size), QStringLiteral("行结束记录不符")) ||
        !w.expect(at + record_size == tableAt, QStringLiteral("字模表位置不符")))
        return false;
    // A lenient walk passes the tests above whatever they find, so this is where it stops if the
    // end record is missing.
    if (!w.need(at, record_size, QStringLiteral("行结束记录")))
        return false;
    at += record_size;
    // The place of the first image follows from the start of the table and the number of glyphs.
    // From here on `imageAt` is where the next image should be, to be compared with the offset
    // each glyph record states.
    qint64 imageAt = glyph_images_at(at, glyphCount);
    if (!w.expect(imageAt == imagesAt, QStringLiteral("字模位置不符")))
        return false;
    QList<qint64> offsets;
    // Glyph records are numbered from 0 in table order, so the stated index must equal `k`.
    for (int k = 0; k < glyphCount; ++k, at += record_size) {
        namespace f = glyph_record;
        if (!w.need(at, record_size, QStringLiteral("字模记录")))
            return false;
        DecodedGlyph glyph;
        glyph.width = int(in.number(at, f::width));
        glyph.height = int(in.number(at, f::height));
        glyph.row_bytes = int(in.number(at, f::row_bytes));
        const qint64 offset = in.number(at, f::image_offset);
        if (!w.expect(in.number(at, f::marker) == page_marker &&
                          in.number(at, f::index) == uint32_t(k),
                      QStringLiteral("字模记录不符")) ||
            !w.expect(glyph.row_bytes == row_bytes(glyph.width),
                      QStringLiteral("字模行字节数不符")) ||
            !w.expect(offset == imageAt, QStringLiteral("字模偏移不符")) ||
            !w.expect(in.zeros(at, f::reserved), QStringLiteral("字模记录保留字节非0")))
            return false;
        // The images lie back to back, each behind its marker. A glyph with 2 bytes per row and 16
        // rows moves the expected offset on by 32 bytes plus the marker.
        imageAt += glyph_image_marker_size + qint64(glyph.row_bytes) * glyph.height;
        offsets << offset;
        part.text.glyphs << glyph;
    }
    if (!w.expect(in.zeros(at, record_size), QStringLiteral("字模结束记录不符")))
        return false;
    at += record_size;
    // Second pass: the images come in the same order as the table, and their sizes were read into
    // the glyphs by the first pass.
    for (qsizetype k = 0; k < part.text.glyphs.size(); ++k) {
        DecodedGlyph& glyph = part.text.glyphs[k];
        // A lenient walk trusts its own position where the stated offset is off.
        const qint64 imageSize = qint64(glyph.row_bytes) * glyph.height;
        if (!w.expect(in.u8(at) == glyph_image_marker, QStringLiteral("字模标志不符")))
            return false;
        const qint64 rowsAt = at + glyph_image_marker_size;
        if (!w.need(rowsAt, imageSize, QStringLiteral("字模点阵"))) {
            // Glyph `k` and those after it have no complete image, so they are dropped and the
            // glyphs left all have one. A lenient walk counts this as success.
            part.text.glyphs.resize(k);
            return !w.strict();
        }
        glyph.image = in.bytes(rowsAt, imageSize);
        at = rowsAt + imageSize;
    }
    return ends_at(w, at);
}

// The time difference both template and dial parts carry in their headers.
void read_time_difference(const ByteReader& in, field sign, field hours, field minutes,
                          DecodedPart& part) {
    part.diff_sign = uint8_t(in.number(0, sign));
    part.diff_hours = uint8_t(in.number(0, hours));
    part.diff_minutes = uint8_t(in.number(0, minutes));
}

bool decode_template(Walk& w, DecodedPart& part) {
    namespace h = template_header;
    namespace f = template_block;
    const ByteReader& in = w.in;
    const qint64 block = f::block.at;
    // The length asked for runs up to the first line record, not just to the end of the block, so
    // the records in between are covered as well.
    if (!w.need(block, template_lines_at - block, QStringLiteral("模板区域块")))
        return false;
    part.target[0] = uint16_t(in.number(0, h::target_year));
    // target[0] is the two-byte year, and the other five values are single bytes: i = 1 reads the
    // first byte of target_rest and i = 5 the fifth.
    for (int i = 1; i < 6; ++i)
        part.target[size_t(i)] = in.u8(h::target_rest.at + i - 1);
    read_time_difference(in, h::diff_sign, h::diff_hours, h::diff_minutes, part);
    part.timer_flags = uint8_t(in.number(0, h::timer_flags));
    part.content_width = int(in.number(block, f::width));
    part.content_height = int(in.number(block, f::height));
    const int glyphs = int(in.number(block, f::glyph_count));
    part.action = uint8_t(in.number(block, f::action));
    const int lines = int(in.number(block, f::line_count));
    part.font_para = uint8_t(in.number(block, f::font_para));
    part.kind_flags = uint8_t(in.number(block, f::kind_flags));
    const qint64 offsets = offsets_record::block.at;
    if (!w.expect(in.zeros(0, h::reserved_before) && in.zeros(0, h::reserved_after),
                  QStringLiteral("文件头保留字节非0")) ||
        !w.expect(in.zeros(block, f::zero) && in.zeros(block, f::reserved) &&
                      in.zeros(offsets, offsets_record::reserved),
                  QStringLiteral("模板区域块保留字节非0")))
        return false;
    // The stated offsets are passed on for comparison only; the section is walked from
    // template_lines_at. The width of the line count field tells the section where that count
    // wraps.
    return decode_text_section(
        w, part, template_lines_at, lines, glyphs, in.number(offsets, offsets_record::glyph_table),
        in.number(offsets, offsets_record::glyph_images), f::line_count.size * 8);
}

bool decode_dial(Walk& w, DecodedPart& part) {
    namespace h = dial_header;
    namespace f = dial_block;
    const ByteReader& in = w.in;
    const qint64 block = f::block.at;
    // Reaches up to the first mark bitmap. The hand tables are read further down without a length
    // check of their own.
    if (!w.need(block, dial_marks_at - block, QStringLiteral("表盘区域块")))
        return false;
    read_time_difference(in, h::diff_sign, h::diff_hours, h::diff_minutes, part);
    part.content_width = int(in.number(block, f::width));
    part.content_height = int(in.number(block, f::height));
    part.row_bytes = int(in.number(block, f::row_bytes));
    part.plane_size = in.number(block, f::plane_size);
    part.shown = uint8_t(in.number(block, f::shown));
    for (int k = 0; k < f::colours.size; ++k)
        part.dial_colours[size_t(k)] = in.u8(block + f::colours.at + k);
    for (int k = 0; k < f::hand_widths.size; ++k)
        part.hand_widths[size_t(k)] = in.u8(block + f::hand_widths.at + k);
    const qint64 textAt = in.number(0, h::text_record_offset);
    // The plane size must agree with the width and height, since both mark bitmaps are stepped
    // over by it. The text record must lie where that size puts it.
    if (!w.expect(part.row_bytes == row_bytes(part.content_width),
                  QStringLiteral("行字节数不符")) ||
        !w.expect(part.plane_size == qint64(part.row_bytes) * part.content_height,
                  QStringLiteral("颜色层大小不符")) ||
        !w.expect(textAt == dial_text_record_at(part.plane_size),
                  QStringLiteral("表盘文字位置不符")) ||
        !w.expect(in.zeros(0, h::reserved_before) && in.zeros(0, h::reserved_after),
                  QStringLiteral("文件头保留字节非0")) ||
        !w.expect(in.zeros(block, f::reserved_after_size) && in.zeros(block, f::reserved_tail),
                  QStringLiteral("表盘区域块保留字节非0")))
        return false;
    // One table of positions for each of the three hands, with the end points as x and y pairs.
    for (int hand = 0; hand < 3; ++hand) {
        for (int j = 0; j < hand_tables::positions; ++j) {
            const qint64 at = hand_tables::entry_at(hand, j);
            part.hands[size_t(hand)][size_t(j)] = DecodedPoint{int(in.number(at, hand_tables::x)),
                                                               int(in.number(at, hand_tables::y))};
        }
    }
    const qint64 planeSize = part.plane_size;
    qint64 at = dial_marks_at;
    // Hour marks come first, then minute marks. Both are single planes behind a marker, so with a
    // plane size of 512 the text record comes 1024 bytes and two markers after dial_marks_at.
    for (QByteArray* marks : {&part.hour_marks, &part.minute_marks}) {
        if (!w.need(at, dial_mark_marker_size + planeSize, QStringLiteral("刻度点阵")))
            return false;
        if (!w.expect(in.u8(at) == page_marker, QStringLiteral("刻度标志不符")))
            return false;
        *marks = in.bytes(at + dial_mark_marker_size, planeSize);
        at += dial_mark_marker_size + planeSize;
    }
    namespace t = dial_text_record;
    // `at` was reached by walking and not taken from the stated offset, so a lenient walk can go
    // on when that offset is wrong.
    if (!w.need(at, record_size, QStringLiteral("表盘文字记录")))
        return false;
    const int lines = int(in.number(at, t::line_count));
    const int glyphs = int(in.number(at, t::glyph_count));
    if (!w.expect(in.number(at, t::variant) == t::variant_value && in.zeros(at, t::reserved),
                  QStringLiteral("表盘文字记录不符")))
        return false;
    // From here a dial has the same line and glyph layout as a template, starting right after the
    // text record.
    return decode_text_section(w, part, at + record_size, lines, glyphs,
                               in.number(at, t::glyph_table), in.number(at, t::glyph_images),
                               t::line_count.size * 8);
}

// The block is followed by the default text, a terminator of zeros and then the end of the part.
bool decode_font_library(Walk& w, DecodedPart& part) {
    namespace f = font_library_block;
    const ByteReader& in = w.in;
    const qint64 block = f::block.at;
    if (!w.need(block, f::block.size, QStringLiteral("动态字库区域块")))
        return false;
    part.content_width = int(in.number(block, f::width));
    part.content_height = int(in.number(block, f::height));
    const qint64 n = in.number(block, f::text_length);
    part.font_size = uint8_t(in.number(block, f::font_size));
    // Kept as raw bytes, as is the text below; neither is converted to a number or a string here.
    part.region_number = in.bytes(block, f::region_number);
    part.show_type = uint8_t(in.number(block, f::line_type));
    part.font_para = uint8_t(in.number(block, f::alignment));
    part.action = uint8_t(in.number(block, f::effect));
    part.speed = uint8_t(in.number(block, f::speed));
    part.stay = uint16_t(in.number(block, f::stay));
    // The text length comes from the file, so the text must be there before it is taken. A lenient
    // walk that stops here still keeps the fields already read.
    if (!w.expect(in.zeros(block, f::zero) && in.zeros(block, f::reserved_before_effect) &&
                      in.zeros(block, f::reserved_tail),
                  QStringLiteral("动态字库区域块保留字节非0")) ||
        !w.need(f::text_at, n, QStringLiteral("默认文字")))
        return false;
    part.text_bytes = in.bytes(f::text_at, n);
    return w.expect(in.zeros(f::text_at + n, f::text_terminator_size),
                    QStringLiteral("默认文字结尾不符")) &&
           ends_at(w, f::text_at + n + f::text_terminator_size);
}

// A drawing part holds no content of its own: a region block and a fixed total size are all there
// is to check.
bool decode_drawing(Walk& w, DecodedPart& part) {
    namespace f = drawing_block;
    const qint64 block = f::block.at;
    if (!w.need(block, f::block.size, QStringLiteral("动态绘图区域块")))
        return false;
    part.content_width = int(w.in.number(block, f::width));
    part.content_height = int(w.in.number(block, f::height));
    part.region_number = w.in.bytes(block, f::region_number);
    return ends_at(w, f::part_size);
}

// The fixed name field of border and speech parts: its bytes, then zeros.
bool holds_fixed_name(const ByteReader& in, const QByteArray& name) {
    // Stricter than name_of(), which stops at the first 0 and ignores what follows; here the rest
    // of the field must be zeros.
    return in.bytes(header_size, name.size()) == name &&
           in.zeros(header_size + name.size(), name_field_size - name.size());
}

// Takes the whole part as well as the walk, because the check byte covers header and block
// together.
bool decode_border(Walk& w, DecodedPart& part, const QByteArray& bytes) {
    namespace f = border_block;
    const ByteReader& in = w.in;
    const qint64 block = f::block.at;
    if (!w.need(block, f::block.size, QStringLiteral("边框块")))
        return false;
    part.content_width = int(in.number(block, f::width));
    part.content_height = int(in.number(block, f::height));
    part.frame_width = int(in.number(block, f::rows));
    // Movement and speed are parallel fields, so one index and the size of the first serve for
    // both.
    for (int i = 0; i < f::movement.size; ++i) {
        part.frame_action[size_t(i)] = in.u8(block + f::movement.at + i);
        part.frame_speed[size_t(i)] = in.u8(block + f::speed.at + i);
    }
    part.frame_planes = in.bytes(block, f::planes);
    // A border part has a fixed size and its own check byte, so the XOR over all of its bytes must
    // be 0.
    return w.expect(xor_all(bytes) == 0, QStringLiteral("边框校验字节不符")) &&
           w.expect(holds_fixed_name(in, border_part::fixed_name),
                    QStringLiteral("边框名称不符")) &&
           w.expect(in.zeros(block, f::reserved), QStringLiteral("边框块保留字节非0")) &&
           ends_at(w, border_part::size);
}

// The announcement text runs from text_at to the end of the part. Unlike the default text of a
// font library, it has no terminator.
bool decode_speech(Walk& w, DecodedPart& part) {
    namespace f = speech_block;
    const ByteReader& in = w.in;
    const qint64 block = f::block.at;
    if (!w.need(block, f::block.size, QStringLiteral("语音块")))
        return false;
    part.play_count = int(in.number(block, f::play_count));
    part.restart = uint8_t(in.number(block, f::restart));
    const qint64 n = in.number(block, f::text_length);
    if (!w.expect(in.zeros(block, f::reserved_before_count) &&
                      in.zeros(block, f::reserved_before_length) &&
                      in.zeros(block, f::reserved_tail),
                  QStringLiteral("语音块保留字节非0")) ||
        !w.expect(holds_fixed_name(in, speech_part::fixed_name), QStringLiteral("语音名称不符")) ||
        !w.need(f::text_at, n, QStringLiteral("语音文字")))
        return false;
    part.text_bytes = in.bytes(f::text_at, n);
    return ends_at(w, f::text_at + n);
}

bool decode_content(Walk& w, DecodedPart& part, const QByteArray& bytes, uint8_t colourMode) {
    // type_empty has no case because decode_part_bytes deals with it before calling this.
    switch (part.type) {
    case type_image_text:
        return decode_image(w, part, colourMode);
    case type_subtitle:
        return decode_subtitle(w, part);
    case type_template:
        return decode_template(w, part);
    case type_dial:
        return decode_dial(w, part);
    case type_font_library:
        return decode_font_library(w, part);
    case type_drawing:
        return decode_drawing(w, part);
    case type_border:
        return decode_border(w, part, bytes);
    case type_speech:
        return decode_speech(w, part);
    // Fails a strict walk; a lenient one keeps the part with just its name and what the index
    // said.
    default:
        return w.expect(false, QStringLiteral("未知分区类型"));
    }
}

// Tells which parts must match their index rectangle. A border does state a width and height, but
// these are not compared with its entry.
bool has_content_size(char type) {
    return type != type_border && type != type_speech && type != type_empty;
}

bool known_type(uint8_t type) {
    for (char known : {type_image_text, type_template, type_subtitle, type_dial, type_font_library,
                       type_drawing, type_border, type_speech, type_empty}) {
        // Compared as unsigned bytes, so that a type above 0x7F gives the same result whether or
        // not char is signed.
        if (type == uint8_t(known))
            return true;
    }
    return false;
}

// An index entry while its part is being fetched. `offset` is set for packed storage only; for the
// other storage the part gets a file name instead.
struct Entry {
    DecodedPart part;
    int storage = 0;
    qint64 offset = 0;
};

// The head and the index of a program or packed program file.
bool decode_head(Walk& w, DecodedProgram& program, QList<Entry>& entries) {
    namespace s = screen_block;
    namespace c = count_record;
    const ByteReader& in = w.in;
    if (!w.need(0, program_head_size, QStringLiteral("节目文件头")))
        return false;
    // Tested before anything else is read. In lenient mode expect() stores no message, so finish()
    // supplies a general one.
    if (in.bytes(0, header::signature) != QByteArray(signature)) {
        w.expect(false, QStringLiteral("文件标志不符"));
        return false; // not a program file at all, in either mode
    }
    const qint64 screen = s::block.at;
    const qint64 counts = c::block.at;
    program.name = name_of(in);
    program.schedule = in.bytes(0, schedule::block);
    program.width = int(in.number(screen, s::width));
    program.height = int(in.number(screen, s::height));
    program.colour_mode = uint8_t(in.number(screen, s::colour_mode));
    program.play_mode = uint8_t(in.number(screen, s::play_mode));
    program.play_counts = int(in.number(screen, s::play_counts));
    program.border_width = int(in.number(screen, s::border_width));
    const int count = int(in.number(counts, c::parts));
    // The count record repeats the screen size, and the two copies must agree.
    if (!w.expect(in.number(0, header::file_kind) == kind_program &&
                      in.number(0, header::part_type) == 0 &&
                      in.number(0, header::variant) == variant_plain,
                  QStringLiteral("节目文件头不符")) ||
        !w.expect(in.zeros(0, header::reserved_before_check) &&
                      in.zeros(0, header::reserved_after_check) && in.zeros(0, header::tail),
                  QStringLiteral("节目文件头保留字节非0")) ||
        !w.expect(in.zeros(schedule::block.at, schedule::reserved),
                  QStringLiteral("播放时段保留字节非0")) ||
        !w.expect(program.colour_mode <= 2, QStringLiteral("颜色模式不符")) ||
        !w.expect(in.number(screen, s::first_one) == 1 && in.number(screen, s::second_one) == 1 &&
                      in.zeros(screen, s::reserved_after_border) &&
                      in.zeros(screen, s::reserved_tail),
                  QStringLiteral("屏幕块不符")) ||
        !w.expect(in.number(counts, c::marker) == line_marker &&
                      in.zeros(counts, c::reserved_after_parts) &&
                      in.zeros(counts, c::reserved_tail),
                  QStringLiteral("分区数记录不符")) ||
        !w.expect(in.number(counts, c::width) == uint32_t(program.width) &&
                      in.number(counts, c::height) == uint32_t(program.height),
                  QStringLiteral("分区数记录的屏幕大小不符")) ||
        !w.expect(count <= max_parts, QStringLiteral("分区数超过16")))
        return false;
    // A lenient walk can get here with more than max_parts entries stated; the length check on
    // each entry then ends the loop when the file runs out.
    for (int i = 0; i < count; ++i) {
        namespace f = index_entry;
        const qint64 at = f::at(i);
        // A lenient walk goes on with the entries read before the cut.
        if (!w.need(at, f::size, QStringLiteral("分区索引")))
            return !w.strict();
        Entry entry;
        entry.part.type = char(in.number(at, f::type));
        entry.part.x = int(in.number(at, f::x));
        entry.part.y = int(in.number(at, f::y));
        entry.part.width = int(in.number(at, f::width));
        entry.part.height = int(in.number(at, f::height));
        entry.part.size = in.number(at, f::part_size);
        entry.storage = int(in.number(at, f::storage));
        if (!w.expect(in.number(at, f::marker) == page_marker && in.zeros(at, f::reserved),
                      QStringLiteral("分区索引不符")) ||
            !w.expect(known_type(uint8_t(in.number(at, f::type))),
                      QStringLiteral("未知分区类型")) ||
            !w.expect(entry.storage == f::storage_file || entry.storage == f::storage_packed,
                      QStringLiteral("存放方式不符")))
            return false;
        // The storage value decides how the entry says where its part is: an offset in this file
        // or a file name. A lenient walk treats an unknown value as a file name.
        if (entry.storage == f::storage_packed) {
            entry.offset = in.number(at, f::packed_offset);
        } else {
            const QByteArray name = in.bytes(at, f::file_name);
            const qsizetype end = name.indexOf('\0');
            // The name must not be empty, must end with a 0 inside its field and must be followed
            // by zeros only. For "a.pnl" `end` is 5 and the rest of the field from byte 5 has to
            // be 0.
            if (!w.expect(end > 0 && in.zeros(at + f::file_name.at + end, f::file_name.size - end),
                          QStringLiteral("分区文件名不符")))
                return false;
            // Without a terminating 0, which only a lenient walk lets through, the whole field is
            // taken as the name.
            entry.part.file_name = QString::fromLatin1(name.left(end < 0 ? name.size() : end));
        }
        entries << entry;
    }
    return true;
}

// Decodes one part in a walk of its own, with positions counted from the start of the part.
// `part.type` must be set beforehand, since it selects the checks and the decoder.
bool decode_part_bytes(const QByteArray& bytes, DecodeMode mode, bool keep, uint8_t colourMode,
                       DecodedPart& part, QString& error) {
    Walk w(bytes, mode, keep);
    // An empty part has no header, so it must be settled before the header check.
    if (part.type == type_empty) {
        if (!w.expect(bytes.isEmpty(), QStringLiteral("空分区不为空"))) {
            error = w.error();
            return false;
        }
        return true;
    }
    if (!check_part_header(w, part.type)) {
        error = w.error();
        return false;
    }
    part.name = name_of(w.in);
    const bool walked = decode_content(w, part, bytes, colourMode);
    // Neither test can hold in a lenient walk, so a part that was cut short counts as decoded and
    // keeps what was read.
    if (w.failed() || (!walked && w.strict())) {
        error = w.error();
        return false;
    }
    return true;
}

// Checks one part against its entry and decodes it; a lenient walk keeps what it read.
bool add_part(Walk& w, DecodedProgram& program, Entry& entry, const QByteArray& bytes) {
    DecodedPart& part = entry.part;
    // Matters for parts from their own files; a slice of a packed file is cut to this size in the
    // first place.
    if (!w.expect(bytes.size() == part.size, QStringLiteral("分区大小与索引不符")))
        return false;
    QString error;
    const DecodeMode mode = w.strict() ? DecodeMode::strict : DecodeMode::lenient;
    // The part had a walk of its own, so its error is passed to the outer walk here. A lenient
    // walk returns true without adding the part, which happens when its header is incomplete.
    if (!decode_part_bytes(bytes, mode, w.keeps(), program.colour_mode, part, error))
        return w.expect(false, part.file_name + QStringLiteral(" ") + error);
    // The rectangle in the index and the content size in the part describe the same area and must
    // be equal.
    if (!w.expect(!has_content_size(part.type) ||
                      (part.content_width == part.width && part.content_height == part.height),
                  QStringLiteral("分区大小与索引的矩形不符")))
        return false;
    program.parts << part;
    return true;
}

DecodeResult finish(const Walk& w, DecodedProgram program, bool walked) {
    DecodeResult result;
    result.program = std::move(program);
    // Callers should go by `ok` and not by an empty `error`: a lenient decode can succeed and
    // still carry the message of a read that ran out of bytes.
    result.ok = walked && !w.failed();
    result.error = w.error();
    // Covers a walk that gave up without a message, such as a lenient one that met a wrong
    // signature.
    if (!walked && result.error.isEmpty())
        result.error = QStringLiteral("节目文件已损坏");
    return result;
}

DecodeResult decode_packed(const QByteArray& bytes, DecodeMode mode, bool keep) {
    Walk w(bytes, mode, keep);
    DecodedProgram program;
    QList<Entry> entries;
    if (!decode_head(w, program, entries))
        return finish(w, program, false);
    const bool checked = w.expect(xor_all(bytes) == 0, QStringLiteral("校验字节不符"));
    // The position just past the last index entry, where the first part must start.
    qint64 next = index_entry::at(entries.size());
    bool walked = checked;
    for (Entry& entry : entries) {
        if (!walked)
            break;
        // The parts must follow each other without gaps or overlaps, in index order. After a part
        // of 100 bytes at `next`, the second must be stated at next + 100.
        if (!w.expect(entry.storage == index_entry::storage_packed,
                      QStringLiteral("存放方式不符")) ||
            !w.expect(entry.offset == next, QStringLiteral("分区偏移不符"))) {
            walked = false;
            break;
        }
        // A strict walk ends here. A lenient one leaves this part out and tries the next, whose
        // own offset says where it lies.
        if (!w.in.has(entry.offset, entry.part.size)) {
            walked = w.expect(false, QStringLiteral("分区超出文件"));
            continue;
        }
        // The slice is a view into `bytes` and is not copied. A lenient walk goes on to the next
        // part even if this one failed.
        walked =
            add_part(w, program, entry,
                     QByteArray::fromRawData(bytes.constData() + entry.offset, entry.part.size)) ||
            !w.strict();
        next = entry.offset + entry.part.size;
    }
    // After the last part `next` must be the end of the file.
    if (walked)
        walked = w.expect(next == bytes.size(), QStringLiteral("文件末尾有多余字节"));
    return finish(w, program, walked);
}

} // namespace

// The caller sets `part.type` to the expected type before the call. `colourMode` matters for image
// parts only, where it fixes the number of planes.
bool decode_part(const QByteArray& bytes, DecodeMode mode, uint8_t colourMode, DecodedPart& part,
                 QString& error) {
    return decode_part_bytes(bytes, mode, true, colourMode, part, error);
}

DecodeResult decode_packed_program(const QByteArray& bytes, DecodeMode mode) {
    return decode_packed(bytes, mode, true);
}

QString packed_program_error(const QByteArray& bytes) {
    // With `keep` off, the decoded program may refer into `bytes`. It is dropped here and only the
    // message leaves the function.
    const DecodeResult checked = decode_packed(bytes, DecodeMode::strict, false);
    return checked.ok ? QString() : checked.error;
}

DecodeResult decode_program_file(const QByteArray& bytes, const PartLoader& loadPart,
                                 DecodeMode mode) {
    Walk w(bytes, mode);
    DecodedProgram program;
    QList<Entry> entries;
    if (!decode_head(w, program, entries))
        return finish(w, program, false);
    // In this form the file holds nothing after its index, so its length follows from the number
    // of entries. The check byte covers this file alone, not the part files.
    bool walked = w.expect(xor_all(bytes) == 0, QStringLiteral("校验字节不符")) &&
                  w.expect(bytes.size() == index_entry::at(entries.size()),
                           QStringLiteral("节目文件长度不符"));
    for (Entry& entry : entries) {
        if (!walked)
            break;
        if (!w.expect(entry.storage == index_entry::storage_file, QStringLiteral("存放方式不符"))) {
            walked = false;
            break;
        }
        // Without a loader, every part counts as one that could not be opened.
        const std::optional<QByteArray> part =
            loadPart ? loadPart(entry.part.file_name) : std::nullopt;
        if (!part) {
            // Ends a strict decode; a lenient one leaves this part out and goes on with the next.
            walked = w.expect(false, QStringLiteral("无法打开 ") + entry.part.file_name);
            continue;
        }
        walked = add_part(w, program, entry, *part) || !w.strict();
    }
    return finish(w, program, walked);
}

DecodeResult decode_program_path(const QString& path, DecodeMode mode) {
    // The same size limit applies to the program file and to each part file.
    const bounded_file::contents file = bounded_file::read(path, max_file_bytes);
    if (!file.ok()) {
        DecodeResult result;
        result.error = QStringLiteral("无法打开 ") + path;
        return result;
    }
    const QDir folder = QFileInfo(path).dir();
    // Holds a reference to `folder`, so it may be used only while this function runs, as
    // decode_program_file does.
    const PartLoader loader = [&folder](const QString& name) -> std::optional<QByteArray> {
        // Part names come from the index and must be plain names in the program's own folder. An
        // empty name, one with a separator or ".." is treated like a file that cannot be opened.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
            name == QStringLiteral(".."))
            return std::nullopt;
        bounded_file::contents part = bounded_file::read(folder.filePath(name), max_file_bytes);
        if (!part.ok())
            return std::nullopt;
        // `part` is not const so that its bytes can be moved out instead of copied.
        return std::move(part.bytes);
    };
    return decode_program_file(file.bytes, loader, mode);
}
