#include "compiler/simple_parts.h"

#include "compiler/bit_planes.h"
#include "compiler/compiled_layout.h"
#include "model/fixed_text.h"
#include "platform/text_codec.h"

#include <QFile>

using namespace compiled;

namespace {

constexpr int default_text_limit = 255;

QByteArray region_head(const window_struct& region, char type) {
    return file_header(kind_part, type) + name_field(fixed_text(region.name));
}

// The region number text in a field of `size` bytes.
void put_region_number(QByteArray& block, int offset, int size, const window_struct& region) {
    put_bytes(block, offset, text_codec::toAnsi(fixed_text(region.template_text)).left(size));
}

QByteArray border_block(int width, int height, int frameWidth, const uint8_t (&action)[4],
                        const uint8_t (&speed)[4], int slots, const int32_t (&pattern)[8][64]) {
    QByteArray block(border_block_size, '\0');
    put16(block, 0, uint32_t(width));
    put16(block, 2, uint32_t(height));
    put8(block, 4, uint32_t(frameWidth));
    for (int i = 0; i < slots; ++i) {
        put8(block, 5 + i, action[i]);
        put8(block, 9 + i, speed[i]);
    }
    put_bytes(block, 32, bit_planes::border_planes(pattern));
    return block;
}

QString part_path(const QString& folder, const QString& name) {
    return folder + QLatin1Char('/') + name + QStringLiteral(".pnl");
}

} // namespace

bool write_dyzk_region_part(const window_struct& region, PartOutput& out) {
    const QByteArray text =
        text_codec::toAnsi(fixed_text(region.glyph_list).left(default_text_limit));
    QByteArray block(32, '\0');
    put16(block, 0, uint32_t(std::max(region.inner_width, 0)));
    put16(block, 2, uint32_t(std::max(region.inner_height, 0)));
    put32(block, 4, uint32_t(text.size()));
    put8(block, 9, region.font_size);
    put_region_number(block, 10, 3, region);
    put8(block, 13, region.show_type);
    put8(block, 14, region.font_para);
    put8(block, 16, region.action);
    put8(block, 17, region.speed);
    put16(block, 18, region.stay);
    return out.write(region_head(region, type_font_library) + block + text + QByteArray(2, '\0'));
}

bool write_dydraw_region_part(const window_struct& region, PartOutput& out) {
    QByteArray block(32, '\0');
    put16(block, 0, uint32_t(std::max(region.inner_width, 0)));
    put16(block, 2, uint32_t(std::max(region.inner_height, 0)));
    put_region_number(block, 4, 28, region);
    return out.write(region_head(region, type_drawing) + block);
}

QByteArray program_border_block(const program_struct& program, int screenWidth, int screenHeight) {
    return border_block(screenWidth, screenHeight, program.frame_width, program.frame_action,
                        program.frame_speed, 4, program.frame_pattern);
}

QByteArray region_border_block(const window_struct& region) {
    // A region keeps one movement and one speed: slot 0.
    return border_block(region.width, region.height, region.frame_width, region.frame_action,
                        region.frame_speed, 1, region.frame_pattern);
}

QByteArray border_part_bytes(const QByteArray& borderBlock) {
    // "边框1"
    static const QByteArray name("\xB1\xDF\xBF\xF2\x31");
    QByteArray bytes = file_header(kind_part, type_border) + fixed_name_field(name) +
                       borderBlock.left(border_block_size);
    bytes.resize(border_part_size, '\0');
    store_check_byte(bytes);
    return bytes;
}

QByteArray speech_part_bytes(const tts_struct& speech) {
    // "语音1"
    static const QByteArray name("\xD3\xEF\xD2\xF4\x31");
    const QByteArray text = text_codec::toAnsi(speech.text);
    if (text.size() > 0xFFFF)
        return QByteArray();
    QByteArray block(32, '\0');
    put16(block, 4, uint32_t(speech.play_counts));
    put8(block, 6, speech.restart);
    put16(block, 16, uint32_t(text.size()));
    return file_header(kind_part, type_speech) + fixed_name_field(name) + block + text;
}

bool write_whole_file(const QString& path, const QByteArray& bytes, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = QStringLiteral("无法创建 ") + path;
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        error = QStringLiteral("写入失败: ") + path;
        return false;
    }
    file.close();
    return true;
}

bool write_frame_part_file(const QByteArray& borderBlock, const QString& folder,
                           const QString& name, QString& error) {
    return write_whole_file(part_path(folder, name), border_part_bytes(borderBlock), error);
}

qint64 write_tts_part_file(const program_struct& program, const QString& folder,
                           const QString& name, QString& error) {
    const QByteArray bytes = speech_part_bytes(program.tts);
    if (bytes.isEmpty()) {
        error = QStringLiteral("语音文字太长!");
        return -1;
    }
    if (!write_whole_file(part_path(folder, name), bytes, error))
        return -1;
    return bytes.size();
}
