/*
 * Builds test data for the player in two ways: decoded parts, pages, characters and glyphs are
 * filled in memory, while the sample program goes through compile_program_file and ends up on
 * disk. Sizes follow one rule, a bit per pixel and plane rounded up to whole bytes, so dark_item
 * can size its pages from what image_part returned. Characters round up along their height, parts
 * and glyphs along their width.
 */
#include "sample_program.h"

#include "compiler/program_compiler.h"
#include "compiler/support/program_fixture.h"
#include "model/fixed_text.h"

DecodedPart image_part(int x, int y, int width, int height, int planes) {
    DecodedPart part;
    part.type = 'B';
    part.x = x, part.y = y, part.width = width, part.height = height;
    part.content_width = width;
    part.content_height = height;
    part.planes = planes;
    part.row_bytes = (width + 7) / 8;
    // The cast comes first so that the product is taken in 64 bits; 20 × 10 pixels give rows of 3
    // bytes and a plane of 30.
    part.plane_size = qint64(part.row_bytes) * height;
    return part;
}

DecodedImageItem dark_item(const DecodedPart& part, int pages, uint16_t stay, uint8_t effect,
                           uint8_t speed) {
    DecodedImageItem item;
    item.item.stay = stay;
    item.item.effect = effect;
    item.item.speed = speed;
    for (int p = 0; p < pages; ++p)
        item.pages.append(DecodedPage{QByteArray(qsizetype(part.planes * part.plane_size), 0)});
    return item;
}

DecodedCharacter lit_character(int columns, int rows, uint8_t colourCode) {
    DecodedCharacter c;
    c.character = u'x';
    c.columns = columns;
    c.rows = rows;
    c.colour_code = colourCode;
    // A column of 9 rows takes 2 bytes, so 3 such columns take 6; the bits past the last row are
    // set too.
    c.bits = QByteArray(columns * ((rows + 7) / 8), char(0xFF));
    return c;
}

DecodedGlyph lit_row_glyph(int width) {
    DecodedGlyph glyph;
    glyph.width = width;
    glyph.height = 1;
    glyph.row_bytes = (width + 7) / 8;
    glyph.image = QByteArray(glyph.row_bytes, char(0xFF));
    return glyph;
}

QString compile_sample_program(const QString& folder) {
    ProgramFixture doc{64, 32, colour_two};
    FakeSources fake;
    doc.program.frame = 1;
    doc.program.frame_width = 1;
    doc.program.frame_action[0] = 1;
    // Placed at 2, 1 inside a border 1 wide, which gives the content origin 3, 2 in the header;
    // moving the region means changing those constants.
    window_struct& text = doc.addRegion(kind_image_text, 2, 1, 16, 8, QStringLiteral("图文"));
    doc.addItem(text, QStringLiteral("a.png"));
    fake.picture_frames = {image_with(16, 8, qRgb(255, 255, 0), {{0, 0}})};
    window_struct& subtitle = doc.addRegion(kind_subtitle, 18, 1, 16, 8, QStringLiteral("字幕"));
    doc.addItem(subtitle, QStringLiteral("s.txt"));
    fake.subtitle = {SubtitleGlyph{u'好', 3, 8, image_with(3, 8, qRgb(0, 0, 255), {{1, 1}}), 2, 0}};
    window_struct& clock = doc.addRegion(kind_time, 34, 1, 28, 10, QStringLiteral("时间"));
    set_fixed_text(clock.template_text, QStringLiteral("[D1_6_0][D1_7_0]"));
    set_fixed_text(clock.glyph_list,
                   QStringLiteral("0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n"));
    window_struct& dial = doc.addRegion(kind_dial, 2, 10, 20, 20, QStringLiteral("表盘"));
    dial.dial_hand_width[0] = dial.dial_hand_width[1] = dial.dial_hand_width[2] = 1;
    set_fixed_text(dial.template_text, QStringLiteral("[S0]"));
    set_fixed_text(dial.glyph_list, QStringLiteral("12"));
    const CompileStatus status = compile_program_file(doc.program, folder, "prg1", fake.sources);
    // An empty string marks a failed compile, so callers have to test for it.
    return status.ok ? status.program_file : QString();
}
