/*
 * Builds the parts whose content comes straight from the program's records: font library, drawing,
 * border and speech. Each is a file header, a name field and a zero-filled block with its fields
 * set, followed by text where the type has any. The region writers pass their bytes to a
 * PartOutput. Border and speech bytes are built by separate functions, then written to a .pnl file
 * and, if a buffer is given, appended to the packed program.
 */
#include "compiler/simple_parts.h"

#include "compiler/bit_planes.h"
#include "compiler/border_part_layout.h"
#include "compiler/compile_messages.h"
#include "compiler/dynamic_part_layout.h"
#include "compiler/speech_part_layout.h"
#include "model/fixed_text.h"
#include "platform/link_safe_file.h"
#include "platform/text_codec.h"

#include <QFile>

using namespace compiled;

namespace {

// Region parts carry the region's own name; border and speech parts use a fixed one instead.
QByteArray region_head(const window_struct& region, char type) {
    return file_header(kind_part, type) + name_field(fixed_text(region.name));
}

// The region number text in its field.
void put_region_number(QByteArray& block, field at, const window_struct& region) {
    // The cut is made after conversion because the field's size is in bytes, not characters.
    // Shorter text leaves the block's zeros behind it.
    put_bytes(block, at.at, text_codec::toAnsi(fixed_text(region.template_text)).left(at.size));
}

// `slots` says how many movement and speed pairs are copied; it must not exceed the four that the
// arrays hold. Slots left out stay zero from the block's initial fill.
QByteArray border_block_bytes(int width, int height, int frameWidth, const uint8_t (&action)[4],
                              const uint8_t (&speed)[4], int slots,
                              const int32_t (&pattern)[8][64]) {
    namespace f = border_block;
    QByteArray block(f::block.size, '\0');
    put(block, f::width, uint32_t(width));
    put(block, f::height, uint32_t(height));
    put(block, f::rows, uint32_t(frameWidth));
    for (int i = 0; i < slots; ++i) {
        put8(block, f::movement.at + i, action[i]);
        put8(block, f::speed.at + i, speed[i]);
    }
    // The whole 8 by 64 pattern is converted whatever the frame width; the width is only recorded
    // in the rows field.
    put_bytes(block, f::planes.at, bit_planes::border_planes(pattern));
    return block;
}

QString part_path(const QString& folder, const QString& name) {
    return folder + QLatin1Char('/') + name + QStringLiteral(".pnl");
}

} // namespace

bool write_dyzk_region_part(const window_struct& region, PartOutput& out) {
    namespace f = font_library_block;
    // The limit counts characters and is applied before conversion, whereas text_length below
    // counts the converted bytes. In a double-byte code page, ten Chinese characters give a length
    // of 20.
    const QByteArray text =
        text_codec::toAnsi(fixed_text(region.glyph_list).left(f::max_text_characters));
    QByteArray block(f::block.size, '\0');
    // A negative size becomes 0; cast directly, -1 would turn into 4294967295.
    put(block, f::width, uint32_t(std::max(region.inner_width, 0)));
    put(block, f::height, uint32_t(std::max(region.inner_height, 0)));
    put(block, f::text_length, uint32_t(text.size()));
    put(block, f::font_size, region.font_size);
    put_region_number(block, f::region_number, region);
    put(block, f::line_type, region.show_type);
    put(block, f::alignment, region.font_para);
    put(block, f::effect, region.action);
    put(block, f::speed, region.speed);
    put(block, f::stay, region.stay);
    // The terminator follows the text but is not counted in text_length.
    return out.write(region_head(region, type_font_library) + block + text +
                     QByteArray(f::text_terminator_size, '\0'));
}

bool write_dydraw_region_part(const window_struct& region, PartOutput& out) {
    namespace f = drawing_block;
    QByteArray block(f::block.size, '\0');
    put(block, f::width, uint32_t(std::max(region.inner_width, 0)));
    put(block, f::height, uint32_t(std::max(region.inner_height, 0)));
    put_region_number(block, f::region_number, region);
    // A drawing part ends with its block; no content follows it.
    return out.write(region_head(region, type_drawing) + block);
}

QByteArray program_border_block(const program_struct& program, int screenWidth, int screenHeight) {
    return border_block_bytes(screenWidth, screenHeight, program.frame_width, program.frame_action,
                              program.frame_speed, border_block::movement.size,
                              program.frame_pattern);
}

QByteArray region_border_block(const window_struct& region) {
    // A region keeps one movement and one speed: slot 0.
    return border_block_bytes(region.width, region.height, region.frame_width, region.frame_action,
                              region.frame_speed, 1, region.frame_pattern);
}

QByteArray border_part_bytes(const QByteArray& borderBlock) {
    // The part has a fixed size: the block is cut to its own length and the rest is filled with
    // zeros. The check byte comes after the resize so that it is computed over the finished part.
    QByteArray bytes = file_header(kind_part, type_border) +
                       fixed_name_field(border_part::fixed_name) +
                       borderBlock.left(border_block::block.size);
    bytes.resize(border_part::size, '\0');
    store_check_byte(bytes);
    return bytes;
}

QByteArray speech_part_bytes(const tts_struct& speech) {
    namespace f = speech_block;
    const QByteArray text = text_codec::toAnsi(speech.text);
    // An empty result means the text is too long. Empty text is not mistaken for that, because the
    // header, name and block are still returned.
    if (text.size() > f::max_text_length)
        return QByteArray();
    QByteArray block(f::block.size, '\0');
    put(block, f::play_count, uint32_t(speech.play_counts));
    put(block, f::restart, speech.restart);
    put(block, f::text_length, uint32_t(text.size()));
    return file_header(kind_part, type_speech) + fixed_name_field(speech_part::fixed_name) + block +
           text;
}

bool write_whole_file(const QString& path, QByteArrayView bytes, QString& error) {
    QFile file;
    if (!link_safe_file::open_in_place(file, path)) {
        error = compile_messages::cannotCreate(path);
        return false;
    }
    // The resize drops whatever an existing longer file had past the new end: writing 500 bytes
    // over 800 would otherwise leave 300 old ones. Flushing first brings out write errors that
    // buffering would hide.
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush() ||
        !file.resize(bytes.size())) {
        // The file is left as it stands on failure; compile_and_pack_programs removes its own.
        error = compile_messages::writeFailed(path);
        return false;
    }
    file.close();
    return true;
}

bool write_frame_part_file(const QByteArray& borderBlock, const QString& folder,
                           const QString& name, QString& error, QByteArray* packed) {
    const QByteArray bytes = border_part_bytes(borderBlock);
    if (!write_whole_file(part_path(folder, name), bytes, error))
        return false;
    // Appended only after the file is written, so a failure leaves the buffer unchanged. Parts
    // must be appended in the order of their index entries, because packed_index derives each
    // offset from that order.
    if (packed)
        packed->append(bytes);
    return true;
}

// Gives the part's size in bytes, or -1 with `error` set. A valid part is never empty, so the size
// cannot be confused with a failure.
qint64 write_tts_part_file(const program_struct& program, const QString& folder,
                           const QString& name, QString& error, QByteArray* packed) {
    const QByteArray bytes = speech_part_bytes(program.tts);
    if (bytes.isEmpty()) {
        error = compile_messages::speechTooLong();
        return -1;
    }
    if (!write_whole_file(part_path(folder, name), bytes, error))
        return -1;
    if (packed)
        packed->append(bytes);
    return bytes.size();
}
