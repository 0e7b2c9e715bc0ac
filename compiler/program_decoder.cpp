#include "compiler/program_decoder.h"

#include "compiler/byte_reader.h"
#include "compiler/compiled_layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace compiled;

namespace {

constexpr qint64 max_part_file = 64 * 1024 * 1024;

// One walk through a block.  A disagreement fails a strict walk and is passed over by a
// lenient one; running out of bytes stops both.
class Walk {
public:
    Walk(const QByteArray& bytes, DecodeMode mode) : in(bytes), m_mode(mode) {}

    ByteReader in;

    // Records a disagreement; true while the walk may go on.
    bool expect(bool condition, const QString& what) {
        if (condition || m_mode == DecodeMode::lenient)
            return true;
        if (m_error.isEmpty())
            m_error = what;
        return false;
    }
    // True when `count` bytes from `at` are there; otherwise the walk stops.
    bool need(qint64 at, qint64 count, const QString& what) {
        if (in.has(at, count))
            return true;
        if (m_error.isEmpty())
            m_error = what + QStringLiteral(": 文件过短");
        m_stopped = true;
        return false;
    }
    bool strict() const { return m_mode == DecodeMode::strict; }
    bool failed() const { return strict() && !m_error.isEmpty(); }
    bool stopped() const { return m_stopped; }
    const QString& error() const { return m_error; }

private:
    DecodeMode m_mode;
    QString m_error;
    bool m_stopped = false;
};

QString name_of(const ByteReader& in, qint64 at) {
    QString name;
    for (int i = 0; i < name_field_size / 2; ++i) {
        const char16_t unit = char16_t(in.u8(at + 2 * i) | in.u8(at + 2 * i + 1) << 8);
        if (unit == 0)
            break;
        name += QChar(unit);
    }
    return name;
}

uint8_t xor_all(const QByteArray& bytes) {
    return xor_except(bytes, -1);
}

bool check_part_header(Walk& w, char type) {
    if (!w.need(0, head_size, QStringLiteral("文件头")))
        return false;
    const uint8_t byte13 = type == type_template ? 0x42 : 0x41;
    return w.expect(w.in.bytes(0, 8) == QByteArray(signature), QStringLiteral("文件标志不符")) &&
           w.expect(w.in.u8(11) == kind_part, QStringLiteral("文件类别不符")) &&
           w.expect(w.in.u8(12) == uint8_t(type), QStringLiteral("分区类型与索引不符")) &&
           w.expect(w.in.u8(13) == byte13, QStringLiteral("文件头第13字节不符")) &&
           w.expect(w.in.u8(8) == 0 && w.in.u8(10) == 0, QStringLiteral("文件头保留字节非0")) &&
           w.expect(type == type_border || w.in.u8(check_byte_offset) == 0,
                    QStringLiteral("分区校验字节非0"));
}

DecodedMediaItem media_item(const ByteReader& in, qint64 at, bool subtitle) {
    DecodedMediaItem item;
    item.effect = in.u8(at + 1);
    item.speed = in.u8(at + 2);
    item.align = in.u8(at + 3);
    item.rotate = in.u8(at + 4);
    item.stay = in.u16(at + 5);
    item.enter_stay = in.u16(at + 7);
    if (subtitle)
        item.segmenting = in.u8(at + 9);
    return item;
}

// The walk ends where it must: at the end of the part.
bool ends_at(Walk& w, qint64 at) {
    return w.expect(at == w.in.size(), QStringLiteral("文件末尾有多余字节"));
}

bool decode_image(Walk& w, DecodedPart& part, uint8_t colourMode) {
    const ByteReader& in = w.in;
    if (!w.need(96, 32, QStringLiteral("图文区域块")))
        return false;
    part.content_width = in.u16(96);
    part.content_height = in.u16(98);
    part.total = in.u16(100);
    part.planes = in.u8(102);
    part.row_bytes = in.u16(103);
    part.plane_size = in.u32(105);
    if (!w.expect(part.planes == colourMode + 1, QStringLiteral("颜色层数不符")) ||
        !w.expect(part.row_bytes == row_bytes(part.content_width),
                  QStringLiteral("行字节数不符")) ||
        !w.expect(part.plane_size == qint64(part.row_bytes) * part.content_height,
                  QStringLiteral("颜色层大小不符")) ||
        !w.expect(in.zeros(109, 19), QStringLiteral("图文区域块保留字节非0")))
        return false;
    const qint64 pageSize = qint64(part.planes) * qint64(part.plane_size);
    qint64 at = 128;
    uint32_t pages = 0;
    while (at < in.size()) {
        if (!w.expect(in.u8(at) == item_marker, QStringLiteral("图文项目标志不符")))
            return false;
        if (in.u8(at) != item_marker || !w.need(at, record_size, QStringLiteral("图文项目")))
            break;
        DecodedImageItem item{media_item(in, at, false), {}};
        at += record_size;
        while (at < in.size() && in.u8(at) == page_marker) {
            if (!w.need(at + 1, pageSize, QStringLiteral("图文页")))
                break;
            item.pages << DecodedPage{in.bytes(at + 1, pageSize)};
            at += 1 + pageSize;
            ++pages;
        }
        part.image_items << item;
        if (w.stopped())
            break;
    }
    return w.expect((pages & 0xFFFF) == part.total, QStringLiteral("总页数不符")) && ends_at(w, at);
}

bool decode_subtitle(Walk& w, DecodedPart& part) {
    const ByteReader& in = w.in;
    if (!w.need(96, 32, QStringLiteral("字幕区域块")))
        return false;
    part.content_width = in.u16(96);
    part.content_height = in.u16(98);
    part.total = in.u32(100);
    if (!w.expect(in.zeros(104, 24), QStringLiteral("字幕区域块保留字节非0")))
        return false;
    qint64 at = 128;
    uint32_t characters = 0;
    while (at < in.size()) {
        if (!w.expect(in.u8(at) == item_marker, QStringLiteral("字幕项目标志不符")))
            return false;
        if (in.u8(at) != item_marker || !w.need(at, record_size, QStringLiteral("字幕项目")))
            break;
        DecodedSubtitleItem item{media_item(in, at, true), {}};
        at += record_size;
        while (at < in.size() && in.u8(at) == page_marker) {
            if (!w.need(at, record_size, QStringLiteral("字符记录")))
                break;
            DecodedCharacter c;
            c.character = char16_t(in.u8(at + 1) | in.u8(at + 2) << 8);
            c.columns = in.u16(at + 3);
            c.rows = in.u16(at + 5);
            c.colour_code = in.u8(at + 7);
            const int perColumn = in.u16(at + 8);
            c.line_width = in.u16(at + 10);
            if (!w.expect(perColumn == row_bytes(c.rows), QStringLiteral("字符列字节数不符")) ||
                !w.expect(in.zeros(at + 12, 4), QStringLiteral("字符记录保留字节非0")))
                return false;
            const qint64 bits = qint64(c.columns) * perColumn;
            if (!w.need(at + record_size, bits, QStringLiteral("字符点阵")))
                break;
            c.bits = in.bytes(at + record_size, bits);
            item.characters << c;
            at += record_size + bits;
            ++characters;
        }
        part.subtitle_items << item;
        if (w.stopped())
            break;
    }
    return w.expect(characters == part.total, QStringLiteral("总字符数不符")) && ends_at(w, at);
}

// Line section, end record, glyph table, end record and glyph images from `at`; the
// offsets `tableAt` and `imagesAt` are what the part states.
bool decode_text_section(Walk& w, DecodedPart& part, qint64 at, int lineCount, int glyphCount,
                         qint64 tableAt, qint64 imagesAt, int lineCountBits) {
    const ByteReader& in = w.in;
    while (in.has(at, record_size) && in.u8(at) == line_marker) {
        DecodedLine line;
        line.x = in.u16(at + 1);
        line.y = in.u16(at + 3);
        const int codes = in.u16(at + 5);
        if (!w.expect(in.zeros(at + 7, 9), QStringLiteral("行记录保留字节非0")))
            return false;
        if (!w.need(at + record_size, 4 * qint64(codes), QStringLiteral("标记码")))
            return false;
        for (int i = 0; i < codes; ++i)
            line.codes << in.u32(at + record_size + 4 * i);
        part.text.lines << line;
        at += record_size + 4 * qint64(codes);
    }
    const int mask = (1 << lineCountBits) - 1;
    if (!w.expect((part.text.lines.size() & mask) == lineCount, QStringLiteral("模板行数不符")) ||
        !w.expect(in.zeros(at, record_size), QStringLiteral("行结束记录不符")) ||
        !w.expect(at + record_size == tableAt, QStringLiteral("字模表位置不符")))
        return false;
    if (!w.need(at, record_size, QStringLiteral("行结束记录")))
        return false;
    at += record_size;
    qint64 imageAt = at + qint64(glyphCount) * record_size + record_size;
    if (!w.expect(imageAt == imagesAt, QStringLiteral("字模位置不符")))
        return false;
    QList<qint64> offsets;
    for (int k = 0; k < glyphCount; ++k, at += record_size) {
        if (!w.need(at, record_size, QStringLiteral("字模记录")))
            return false;
        DecodedGlyph glyph;
        glyph.width = in.u16(at + 3);
        glyph.height = in.u16(at + 5);
        glyph.row_bytes = in.u16(at + 7);
        const qint64 offset = in.u32(at + 9);
        if (!w.expect(in.u8(at) == page_marker && in.u16(at + 1) == k,
                      QStringLiteral("字模记录不符")) ||
            !w.expect(glyph.row_bytes == row_bytes(glyph.width),
                      QStringLiteral("字模行字节数不符")) ||
            !w.expect(offset == imageAt, QStringLiteral("字模偏移不符")) ||
            !w.expect(in.zeros(at + 13, 3), QStringLiteral("字模记录保留字节非0")))
            return false;
        imageAt += 1 + qint64(glyph.row_bytes) * glyph.height;
        offsets << offset;
        part.text.glyphs << glyph;
    }
    if (!w.expect(in.zeros(at, record_size), QStringLiteral("字模结束记录不符")))
        return false;
    at += record_size;
    for (qsizetype k = 0; k < part.text.glyphs.size(); ++k) {
        DecodedGlyph& glyph = part.text.glyphs[k];
        // A lenient walk trusts its own position where the stated offset is off.
        const qint64 imageSize = qint64(glyph.row_bytes) * glyph.height;
        if (!w.expect(in.u8(at) == glyph_image_marker, QStringLiteral("字模标志不符")))
            return false;
        if (!w.need(at + 1, imageSize, QStringLiteral("字模点阵"))) {
            part.text.glyphs.resize(k);
            return !w.strict();
        }
        glyph.image = in.bytes(at + 1, imageSize);
        at += 1 + imageSize;
    }
    return ends_at(w, at);
}

bool decode_template(Walk& w, DecodedPart& part) {
    const ByteReader& in = w.in;
    if (!w.need(96, 32, QStringLiteral("模板区域块")))
        return false;
    part.header = in.bytes(0, header_size);
    part.content_width = in.u16(96);
    part.content_height = in.u16(98);
    const int glyphs = in.u16(100);
    part.action = in.u8(102);
    const int lines = in.u8(104);
    part.font_para = in.u8(105);
    part.kind_flags = in.u8(106);
    if (!w.expect(in.zeros(14, 2) && in.zeros(27, 5), QStringLiteral("文件头保留字节非0")) ||
        !w.expect(in.u8(103) == 0 && in.zeros(107, 5) && in.zeros(120, 8),
                  QStringLiteral("模板区域块保留字节非0")))
        return false;
    return decode_text_section(w, part, 128, lines, glyphs, in.u32(112), in.u32(116), 8);
}

bool decode_dial(Walk& w, DecodedPart& part) {
    const ByteReader& in = w.in;
    if (!w.need(96, 752, QStringLiteral("表盘区域块")))
        return false;
    part.header = in.bytes(0, header_size);
    part.content_width = in.u16(96);
    part.content_height = in.u16(98);
    part.row_bytes = in.u16(100);
    part.plane_size = in.u32(102);
    part.shown = in.u8(112);
    for (int k = 0; k < 7; ++k)
        part.dial_colours[k] = in.u8(113 + k);
    for (int k = 0; k < 3; ++k)
        part.hand_widths[k] = in.u8(120 + k);
    const qint64 textAt = in.u32(16);
    if (!w.expect(part.row_bytes == row_bytes(part.content_width),
                  QStringLiteral("行字节数不符")) ||
        !w.expect(part.plane_size == qint64(part.row_bytes) * part.content_height,
                  QStringLiteral("颜色层大小不符")) ||
        !w.expect(textAt == 850 + 2 * qint64(part.plane_size),
                  QStringLiteral("表盘文字位置不符")) ||
        !w.expect(in.zeros(14, 2) && in.zeros(23, 9), QStringLiteral("文件头保留字节非0")) ||
        !w.expect(in.zeros(106, 6) && in.zeros(123, 5), QStringLiteral("表盘区域块保留字节非0")))
        return false;
    for (int hand = 0; hand < 3; ++hand) {
        for (int j = 0; j < 60; ++j) {
            const qint64 at = 128 + 240 * hand + 4 * j;
            part.hands[hand][j] = DecodedPoint{in.u16(at), in.u16(at + 2)};
        }
    }
    const qint64 planeSize = part.plane_size;
    qint64 at = 848;
    for (QByteArray* marks : {&part.hour_marks, &part.minute_marks}) {
        if (!w.need(at, 1 + planeSize, QStringLiteral("刻度点阵")))
            return false;
        if (!w.expect(in.u8(at) == page_marker, QStringLiteral("刻度标志不符")))
            return false;
        *marks = in.bytes(at + 1, planeSize);
        at += 1 + planeSize;
    }
    if (!w.need(at, record_size, QStringLiteral("表盘文字记录")))
        return false;
    const int lines = in.u16(at + 8);
    const int glyphs = in.u16(at + 10);
    if (!w.expect(in.u8(at + 12) == 0x40 && in.zeros(at + 13, 3),
                  QStringLiteral("表盘文字记录不符")))
        return false;
    return decode_text_section(w, part, at + record_size, lines, glyphs, in.u32(at), in.u32(at + 4),
                               16);
}

bool decode_font_library(Walk& w, DecodedPart& part) {
    const ByteReader& in = w.in;
    if (!w.need(96, 32, QStringLiteral("动态字库区域块")))
        return false;
    part.content_width = in.u16(96);
    part.content_height = in.u16(98);
    const qint64 n = in.u32(100);
    part.font_size = in.u8(105);
    part.region_number = in.bytes(106, 3);
    part.show_type = in.u8(109);
    part.font_para = in.u8(110);
    part.action = in.u8(112);
    part.speed = in.u8(113);
    part.stay = in.u16(114);
    if (!w.expect(in.u8(104) == 0 && in.u8(111) == 0 && in.zeros(116, 12),
                  QStringLiteral("动态字库区域块保留字节非0")) ||
        !w.need(128, n, QStringLiteral("默认文字")))
        return false;
    part.text_bytes = in.bytes(128, n);
    return w.expect(in.zeros(128 + n, 2), QStringLiteral("默认文字结尾不符")) &&
           ends_at(w, 128 + n + 2);
}

bool decode_drawing(Walk& w, DecodedPart& part) {
    if (!w.need(96, 32, QStringLiteral("动态绘图区域块")))
        return false;
    part.content_width = w.in.u16(96);
    part.content_height = w.in.u16(98);
    part.region_number = w.in.bytes(100, 28);
    return ends_at(w, 128);
}

bool decode_border(Walk& w, DecodedPart& part, const QByteArray& bytes) {
    const ByteReader& in = w.in;
    if (!w.need(96, border_block_size, QStringLiteral("边框块")))
        return false;
    part.content_width = in.u16(96);
    part.content_height = in.u16(98);
    part.frame_width = in.u8(100);
    for (int i = 0; i < 4; ++i) {
        part.frame_action[i] = in.u8(101 + i);
        part.frame_speed[i] = in.u8(105 + i);
    }
    part.frame_planes = in.bytes(128, 192);
    return w.expect(xor_all(bytes) == 0, QStringLiteral("边框校验字节不符")) &&
           w.expect(in.bytes(32, 5) == QByteArray("\xB1\xDF\xBF\xF2\x31") && in.zeros(37, 59),
                    QStringLiteral("边框名称不符")) &&
           w.expect(in.zeros(109, 19), QStringLiteral("边框块保留字节非0")) &&
           ends_at(w, border_part_size);
}

bool decode_speech(Walk& w, DecodedPart& part) {
    const ByteReader& in = w.in;
    if (!w.need(96, 32, QStringLiteral("语音块")))
        return false;
    part.play_count = in.u16(100);
    part.restart = in.u8(102);
    const qint64 n = in.u16(112);
    if (!w.expect(in.zeros(96, 4) && in.zeros(103, 9) && in.zeros(114, 14),
                  QStringLiteral("语音块保留字节非0")) ||
        !w.expect(in.bytes(32, 5) == QByteArray("\xD3\xEF\xD2\xF4\x31") && in.zeros(37, 59),
                  QStringLiteral("语音名称不符")) ||
        !w.need(128, n, QStringLiteral("语音文字")))
        return false;
    part.text_bytes = in.bytes(128, n);
    return ends_at(w, 128 + n);
}

bool decode_content(Walk& w, DecodedPart& part, const QByteArray& bytes, uint8_t colourMode) {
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
    default:
        return w.expect(false, QStringLiteral("未知分区类型"));
    }
}

bool has_content_size(char type) {
    return type != type_border && type != type_speech && type != type_empty;
}

bool known_type(uint8_t type) {
    return QByteArray("BCSDKWFOU").contains(char(type)) && type != 0;
}

struct Entry {
    DecodedPart part;
    int storage = 0;
    qint64 offset = 0;
};

// The head and the index of a program or packed program file.
bool decode_head(Walk& w, DecodedProgram& program, QList<Entry>& entries) {
    const ByteReader& in = w.in;
    if (!w.need(0, program_head_size, QStringLiteral("节目文件头")))
        return false;
    if (in.bytes(0, 8) != QByteArray(signature)) {
        w.expect(false, QStringLiteral("文件标志不符"));
        return false; // not a program file at all, in either mode
    }
    program.name = name_of(in, header_size);
    program.schedule = in.bytes(schedule_offset, 16);
    program.width = in.u16(screen_block_offset);
    program.height = in.u16(screen_block_offset + 2);
    program.colour_mode = in.u8(screen_block_offset + 4);
    program.play_mode = in.u8(screen_block_offset + 5);
    program.play_counts = in.u16(screen_block_offset + 6);
    program.border_width = in.u8(screen_block_offset + 9);
    const int count = in.u8(count_record_offset + 1);
    if (!w.expect(in.u8(11) == kind_program && in.u8(12) == 0 && in.u8(13) == 0x41,
                  QStringLiteral("节目文件头不符")) ||
        !w.expect(in.u8(8) == 0 && in.u8(10) == 0 && in.zeros(14, 18),
                  QStringLiteral("节目文件头保留字节非0")) ||
        !w.expect(in.zeros(schedule_offset + 14, 2), QStringLiteral("播放时段保留字节非0")) ||
        !w.expect(program.colour_mode <= 2, QStringLiteral("颜色模式不符")) ||
        !w.expect(in.u8(screen_block_offset + 8) == 1 && in.u8(screen_block_offset + 16) == 1 &&
                      in.zeros(screen_block_offset + 10, 6) &&
                      in.zeros(screen_block_offset + 17, 31),
                  QStringLiteral("屏幕块不符")) ||
        !w.expect(in.u8(count_record_offset) == line_marker &&
                      in.zeros(count_record_offset + 2, 4) && in.zeros(count_record_offset + 10, 6),
                  QStringLiteral("分区数记录不符")) ||
        !w.expect(in.u16(count_record_offset + 6) == program.width &&
                      in.u16(count_record_offset + 8) == program.height,
                  QStringLiteral("分区数记录的屏幕大小不符")) ||
        !w.expect(count <= max_parts, QStringLiteral("分区数超过16")))
        return false;
    for (int i = 0; i < count; ++i) {
        const qint64 at = program_head_size + qint64(i) * index_entry_size;
        if (!w.need(at, index_entry_size, QStringLiteral("分区索引")))
            return !w.strict();
        Entry entry;
        entry.part.type = char(in.u8(at + 1));
        entry.part.x = in.u16(at + 2);
        entry.part.y = in.u16(at + 4);
        entry.part.width = in.u16(at + 6);
        entry.part.height = in.u16(at + 8);
        entry.part.size = in.u32(at + 10);
        entry.storage = in.u8(at + 14);
        if (!w.expect(in.u8(at) == page_marker && in.u8(at + 15) == 0,
                      QStringLiteral("分区索引不符")) ||
            !w.expect(known_type(in.u8(at + 1)), QStringLiteral("未知分区类型")) ||
            !w.expect(entry.storage == 1 || entry.storage == 2, QStringLiteral("存放方式不符")))
            return false;
        if (entry.storage == 2) {
            entry.offset = in.u32(at + 16);
        } else {
            const QByteArray field = in.bytes(at + 16, 16);
            const qsizetype end = field.indexOf('\0');
            if (!w.expect(end > 0 && in.zeros(at + 16 + end, 16 - end),
                          QStringLiteral("分区文件名不符")))
                return false;
            entry.part.file_name = QString::fromLatin1(field.left(end < 0 ? 16 : end));
        }
        entries << entry;
    }
    return true;
}

// Checks one part against its entry and decodes it; a lenient walk keeps what it read.
bool add_part(Walk& w, DecodedProgram& program, Entry& entry, const QByteArray& bytes) {
    DecodedPart& part = entry.part;
    if (!w.expect(bytes.size() == part.size, QStringLiteral("分区大小与索引不符")))
        return false;
    QString error;
    const DecodeMode mode = w.strict() ? DecodeMode::strict : DecodeMode::lenient;
    if (!decode_part(bytes, mode, program.colour_mode, part, error))
        return w.expect(false, part.file_name + QStringLiteral(" ") + error);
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
    result.ok = walked && !w.failed();
    result.error = w.error();
    if (!walked && result.error.isEmpty())
        result.error = QStringLiteral("节目文件已损坏");
    return result;
}

} // namespace

bool decode_part(const QByteArray& bytes, DecodeMode mode, uint8_t colourMode, DecodedPart& part,
                 QString& error) {
    Walk w(bytes, mode);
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
    part.name = name_of(w.in, header_size);
    const bool walked = decode_content(w, part, bytes, colourMode);
    if (w.failed() || (!walked && w.strict())) {
        error = w.error();
        return false;
    }
    return true;
}

DecodeResult decode_packed_program(const QByteArray& bytes, DecodeMode mode) {
    Walk w(bytes, mode);
    DecodedProgram program;
    QList<Entry> entries;
    if (!decode_head(w, program, entries))
        return finish(w, program, false);
    const bool checked = w.expect(xor_all(bytes) == 0, QStringLiteral("校验字节不符"));
    qint64 next = program_head_size + qint64(entries.size()) * index_entry_size;
    bool walked = checked;
    for (Entry& entry : entries) {
        if (!walked)
            break;
        if (!w.expect(entry.storage == 2, QStringLiteral("存放方式不符")) ||
            !w.expect(entry.offset == next, QStringLiteral("分区偏移不符"))) {
            walked = false;
            break;
        }
        if (!w.in.has(entry.offset, entry.part.size)) {
            walked = w.expect(false, QStringLiteral("分区超出文件"));
            continue;
        }
        walked =
            add_part(w, program, entry, bytes.mid(entry.offset, entry.part.size)) || !w.strict();
        next = entry.offset + entry.part.size;
    }
    if (walked)
        walked = w.expect(next == bytes.size(), QStringLiteral("文件末尾有多余字节"));
    return finish(w, program, walked);
}

DecodeResult decode_program_file(const QByteArray& bytes, const PartLoader& loadPart,
                                 DecodeMode mode) {
    Walk w(bytes, mode);
    DecodedProgram program;
    QList<Entry> entries;
    if (!decode_head(w, program, entries))
        return finish(w, program, false);
    bool walked = w.expect(xor_all(bytes) == 0, QStringLiteral("校验字节不符")) &&
                  w.expect(bytes.size() == program_head_size + entries.size() * index_entry_size,
                           QStringLiteral("节目文件长度不符"));
    for (Entry& entry : entries) {
        if (!walked)
            break;
        if (!w.expect(entry.storage == 1, QStringLiteral("存放方式不符"))) {
            walked = false;
            break;
        }
        const std::optional<QByteArray> part =
            loadPart ? loadPart(entry.part.file_name) : std::nullopt;
        if (!part) {
            walked = w.expect(false, QStringLiteral("无法打开 ") + entry.part.file_name);
            continue;
        }
        walked = add_part(w, program, entry, *part) || !w.strict();
    }
    return finish(w, program, walked);
}

DecodeResult decode_program_path(const QString& path, DecodeMode mode) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > max_part_file) {
        DecodeResult result;
        result.error = QStringLiteral("无法打开 ") + path;
        return result;
    }
    const QByteArray bytes = file.readAll();
    const QDir folder = QFileInfo(path).dir();
    const PartLoader loader = [&folder](const QString& name) -> std::optional<QByteArray> {
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
            name == QStringLiteral(".."))
            return std::nullopt;
        QFile part(folder.filePath(name));
        if (!part.open(QIODevice::ReadOnly) || part.size() > max_part_file)
            return std::nullopt;
        return part.readAll();
    };
    return decode_program_file(bytes, loader, mode);
}
