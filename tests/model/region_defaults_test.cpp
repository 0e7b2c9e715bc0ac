/*
 * Checks the geometry, fonts, flags and texts that a new region starts with, and how a language
 * file changes some of them. The fixture builds a document with one program; its tests add regions
 * through addRegion and read the returned records. The language file is shared state consulted
 * while a region is being filled, so it has to be set before the region is added and cleared
 * afterwards.
 */
#include "model/region_defaults.h"
#include "model/tables.h"
#include "platform/ini_file.h"
#include "platform/translation.h"
#include "support/document_fixture.h"

// The fraction is dropped, so 512 gives 358 from 358.4. Where 70 percent is a whole number above
// zero the result is one lower: 320 gives 223, not 224, and 10 gives 6.
TEST(RegionDefaults, SeventyPercentIsOneLessOnMultiplesOfTen) {
    const struct {
        int size;
        int expected;
    } cases[] = {{512, 358}, {32, 22}, {320, 223}, {160, 111}, {64, 44},
                 {16, 11},   {10, 6},  {1, 0},     {0, 0},     {7, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(seventy_percent(c.size), c.expected) << c.size;
}

class RegionDefaultsTest : public DocumentTest {
protected:
    // Relies on add_region making the new region the current one. The check is an EXPECT because
    // ASSERT needs a function returning void, so after a failure the helper still returns whatever
    // region is current.
    window_struct* addRegion(int kind) {
        EXPECT_TRUE(add_region(screen, kind));
        return list->current_program->current_window;
    }
    void SetUp() override {
        // The base SetUp comes first because it assigns screen, which the next lines use.
        DocumentTest::SetUp();
        screen->max_regions = 16;
        ASSERT_TRUE(add_program(screen));
    }
};

TEST_F(RegionDefaultsTest, GeometrySitsInTheTopRightCorner) {
    const window_struct* r = addRegion(kind_time);
    EXPECT_EQ(r->width, 358);
    EXPECT_EQ(r->height, 22);
    // Card width less region width, 512 - 358 = 154, puts the region against the right side.
    EXPECT_EQ(r->left, 154);
    EXPECT_EQ(r->top, 0);

    list->card.width = 320;
    list->card.height = 160;
    r = addRegion(kind_image_text);
    EXPECT_EQ(r->width, 223);
    EXPECT_EQ(r->height, 111);
    EXPECT_EQ(r->left, 97);

    list->card.width = 512;
    list->current_program->frame = 1;
    list->current_program->frame_width = 2;
    r = addRegion(kind_subtitle);
    // A border moves the region left by twice its width: 154 - 2 * 2 = 150.
    EXPECT_EQ(r->left, 150);
    // The border width counts only while the border is on.
    list->current_program->frame = 0;
    EXPECT_EQ(addRegion(kind_subtitle)->left, 154);
}

TEST_F(RegionDefaultsTest, KindValues) {
    const window_struct* time = addRegion(kind_time);
    EXPECT_EQ(fixed_text(time->template_text), time_template);
    EXPECT_EQ(fixed_text(time->glyph_list), time_glyph_list);
    EXPECT_EQ(fixed_text(time->font_name), "宋体");
    EXPECT_EQ(time->font_size, 12);
    EXPECT_EQ(time->font_para, 0x40);
    EXPECT_EQ(time->show_flags[2], 1);
    EXPECT_EQ(time->frame_action[0], 1);
    EXPECT_EQ(time->frame_mode, 1);

    const window_struct* dial = addRegion(kind_dial);
    EXPECT_EQ(dial->font_size, 10);
    EXPECT_EQ(dial->styles[1], 2);
    EXPECT_EQ(dial->dial_mark_size[0], 2);
    EXPECT_EQ(dial->dial_mark_size[2], 1);
    EXPECT_EQ(dial->dial_hand_width[2], 1);
    EXPECT_EQ(dial->show_flags[0], 1);
    EXPECT_EQ(dial->show_flags[1], 1);
    EXPECT_EQ(dial->show_flags[2], 0);

    const window_struct* timer = addRegion(kind_timer);
    EXPECT_EQ(fixed_text(timer->glyph_list), timer_glyph_list);
    // The starting show_flags depend on the kind: element 0 is 1 for the dial, 6 here and 7 for
    // the sensor.
    EXPECT_EQ(timer->show_flags[0], 6);
    EXPECT_EQ(timer->target[0], 2012);
    EXPECT_EQ(timer->target[1], 4);
    EXPECT_EQ(timer->target[2], 6);

    const window_struct* sensor = addRegion(kind_sensor);
    EXPECT_EQ(sensor->show_flags[0], 7);
    EXPECT_EQ(sensor->show_flags[1], 6);

    const window_struct* dtzk = addRegion(kind_dynamic_font);
    EXPECT_EQ(fixed_text(dtzk->template_text), "0");
    EXPECT_EQ(fixed_text(dtzk->font_name), "");
    EXPECT_EQ(dtzk->stay, 5);

    const window_struct* festival = addRegion(kind_festival);
    EXPECT_EQ(fixed_text(festival->festival_font_name), "宋体");
    EXPECT_EQ(festival->festival_font_size, 12);

    const window_struct* image = addRegion(kind_image_text);
    // With no files there is no current one, hence -1 and not 0.
    EXPECT_EQ(image->current_file_index, -1);
    EXPECT_EQ(image->file_count, 0);
}

TEST_F(RegionDefaultsTest, LanguageFileAdjustsGlyphTextsAndFormats) {
    IniFile english;
    english.loadBytes("[menu]\nLanguage=Language&\n[attribute]\nHours=Hrs\n");
    translation::setLanguageFile(&english);
    const window_struct* timer = addRegion(kind_timer);
    const window_struct* sensor = addRegion(kind_sensor);
    const window_struct* time = addRegion(kind_time);
    // Cleared before the first ASSERT below, which can leave the test early while english is about
    // to be destroyed.
    translation::setLanguageFile(nullptr);

    const QString timerGlyphs = fixed_text(timer->glyph_list);
    EXPECT_TRUE(timerGlyphs.endsWith("\r\n"));
    const QStringList timerLines = glyph_lines(timerGlyphs);
    ASSERT_EQ(timerLines.size(), 18);
    // Only Hours has an entry in the file, so it becomes Hrs; the other three come out as plain
    // English words.
    EXPECT_EQ(timerLines.mid(12, 4), QStringList({"Days", "Hrs", "Minutes", "Seconds"}));
    EXPECT_EQ(timerLines[11], "");
    const QStringList sensorLines = glyph_lines(fixed_text(sensor->glyph_list));
    EXPECT_EQ(sensorLines.mid(14, 3), QStringList({"Temperature", "Humidity", "Noise"}));
    EXPECT_EQ(time->styles[0], 3);
    EXPECT_EQ(time->styles[1], 3);
    EXPECT_EQ(time->styles[2], 0);

    IniFile chinese;
    chinese.loadBytes("[menu]\nLanguage=语言&\n");
    translation::setLanguageFile(&chinese);
    const window_struct* chineseTime = addRegion(kind_multi_function);
    translation::setLanguageFile(nullptr);
    // The Language entry under [menu] decides these two: the English file gave 3, the Chinese one
    // gives 0.
    EXPECT_EQ(chineseTime->styles[0], 0);
    EXPECT_EQ(chineseTime->styles[1], 0);
}
