/*
 * Builds the linked records and the fake render callbacks that compiler tests run on. The fixture
 * owns added records through vectors of unique pointers, while the records refer to each other by
 * raw pointers in circular rings, with counts kept alongside. The fake sources read their public
 * fields at each call, so a test can change them after construction.
 */
#include "program_fixture.h"

#include "model/fixed_text.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Links `record` in as the last member of the ring that starts at `first`.
template <typename Record> void append_to_ring(Record*& first, Record& record) {
    // A lone record is its own neighbour on both sides, so a ring never contains a null link.
    if (!first) {
        first = &record;
        record.prev = record.next = &record;
        return;
    }
    // The first record's prev is the last one, so no walk is needed. Adding C to A, B sets B.next
    // = C, C.prev = B, C.next = A and A.prev = C.
    Record* last = first->prev;
    last->next = &record;
    record.prev = last;
    record.next = first;
    first->prev = &record;
}

} // namespace

// The list and the first program point at each other inside this object, so it has to stay at one
// address; the unique pointers and the declared destructor rule out copying and moving.
ProgramFixture::ProgramFixture(int width, int height, uint8_t colourMode) {
    list.card.width = width;
    list.card.height = height;
    list.card.colour_mode = colourMode;
    list.first_program = &program;
    list.current_program = &program;
    list.program_count = 1;
    program.prev = program.next = &program;
    program.play_list = &list;
    program.play_mode = play_always;
    set_fixed_text(program.name, QStringLiteral("节目1"));
}

ProgramFixture::~ProgramFixture() = default;

window_struct& ProgramFixture::addRegion(int kind, int left, int top, int width, int height,
                                         const QString& name) {
    // Held by pointer so that the record keeps its address when the vector grows; the ring and the
    // returned reference rely on that.
    m_regions.push_back(std::make_unique<window_struct>());
    window_struct& region = *m_regions.back();
    region.kind = kind;
    region.left = left;
    region.top = top;
    region.width = width;
    region.height = height;
    region.program = &program;
    set_fixed_text(region.name, name);
    append_to_ring(program.first_window, region);
    ++program.window_count;
    return region;
}

file_item_struct& ProgramFixture::addItem(window_struct& region, const QString& fileName) {
    m_items.push_back(std::make_unique<file_item_struct>());
    file_item_struct& item = *m_items.back();
    set_ansi_text(item.file_name, fileName);
    append_to_ring(region.first_file, item);
    ++region.file_count;
    return item;
}

program_struct& ProgramFixture::addProgram(const QString& name) {
    m_programs.push_back(std::make_unique<program_struct>());
    program_struct& added = *m_programs.back();
    added.play_list = &list;
    added.play_mode = play_always;
    set_fixed_text(added.name, name);
    // The ring already holds the built-in program, so the new one goes in behind it and
    // current_program stays as it was.
    append_to_ring(list.first_program, added);
    ++list.program_count;
    return added;
}

FakeSources::FakeSources() {
    sources.parse_format_token = reference_parse_token;
    // The callbacks capture this object, so it must outlive their use and not be copied or moved.
    // By default "abc" measures 15 × 8.
    sources.measure_text = [this](const TextFont&, const QString& text) {
        return sizes.contains(text) ? sizes.value(text)
                                    : QSize(glyph_width * int(text.size()), glyph_height);
    };
    sources.draw_text = [this](const TextFont& font, const QString& text) {
        const QSize size = sources.measure_text(font, text);
        // An empty text measures zero wide, and a QImage without width or height is null; the
        // minimum of 1 keeps it drawable.
        QImage image(std::max(size.width(), 1), std::max(size.height(), 1), QImage::Format_RGB32);
        image.fill(qRgb(255, 0, 0));
        return image;
    };
    sources.count_picture_frames = [this](const QString&, int, int) {
        return int(picture_frames.size());
    };
    sources.draw_picture = [this](const QString& path, int frame, int width, int height,
                                  QString& failure) {
        // Assigned on every call, so a path without a listed failure clears what an earlier call
        // left.
        failure = picture_failures.value(path);
        // Stored frames come back at their own size; the requested size counts only for the black
        // substitute.
        return frame < picture_frames.size() && failure.isEmpty()
                   ? picture_frames.at(frame)
                   : image_with(width, height, 0, {});
    };
    sources.layout_text = [this](const window_struct&, const file_item_struct&, int) {
        return document;
    };
    sources.subtitle_glyphs = [this](const window_struct&, const file_item_struct&) {
        return std::make_unique<ListedSubtitleGlyphs>(subtitle);
    };
}

ListedSubtitleGlyphs::ListedSubtitleGlyphs(std::vector<SubtitleGlyph> glyphs)
    : m_glyphs(std::move(glyphs)) {}

int ListedSubtitleGlyphs::count() const {
    return int(m_glyphs.size());
}

QSize ListedSubtitleGlyphs::cellSize(int index) {
    return QSize(m_glyphs.at(size_t(index)).columns, m_glyphs.at(size_t(index)).rows);
}

const SubtitleGlyph& ListedSubtitleGlyphs::glyph(int index) {
    return m_glyphs.at(size_t(index));
}

TextLayout fixed_layout(const QList<QImage>& pages, int lastPageHeight) {
    TextLayout layout;
    layout.page_count = int(pages.size());
    layout.last_page_height = lastPageHeight;
    // The pages are captured by value, so the layout outlives the caller's list. An index out of
    // range leaves the target image untouched.
    layout.draw_page = [pages](int index, QImage& into) {
        if (index >= 0 && index < pages.size())
            into = pages.at(index);
    };
    return layout;
}

QImage image_with(int width, int height, QRgb colour, const QList<QPoint>& lit) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (const QPoint& p : lit)
        image.setPixel(p, colour);
    return image;
}

int reference_parse_token(QString& text, uint32_t& code) {
    static const QRegularExpression token(QStringLiteral("\\[([^\\[\\]]*)\\]"));
    const QRegularExpressionMatch match = token.match(text);
    if (!match.hasMatch())
        return 0;
    const QString body = match.captured(1);
    // Cut before the body is checked, so even an unknown token (-1) is consumed and a caller can
    // go on. Text ahead of the token goes too; with no token (0) the text stays whole.
    text = text.mid(match.capturedEnd());
    static const QRegularExpression forms(
        QStringLiteral("^(?:C(\\d+)|S(\\d+)|D(\\d+)_(\\d+)_(\\d+)|E(\\d+)_(\\d+))$"));
    const QRegularExpressionMatch m = forms.match(body);
    if (!m.hasMatch())
        return -1;
    // Each form needs at least one digit, so a filled group tells which one matched. [C5] gives
    // 0xC0000005, [D1_2_3] gives 0x02010003 and [E1_2] gives 0xD2010000.
    if (!m.captured(1).isEmpty())
        code = 0xC0000000u + m.captured(1).toUInt();
    else if (!m.captured(2).isEmpty())
        code = 0x80000000u + m.captured(2).toUInt();
    else if (!m.captured(3).isEmpty())
        code = m.captured(4).toUInt() * 0x1000000u + m.captured(3).toUInt() * 0x10000u +
               m.captured(5).toUInt();
    else
        code =
            0xD0000000u + m.captured(7).toUInt() * 0x1000000u + m.captured(6).toUInt() * 0x10000u;
    return 1;
}

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray bytes_of(std::initializer_list<int> values) {
    QByteArray bytes;
    // Keeps the low eight bits of each value, so 255 and -1 both give 0xFF.
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}
