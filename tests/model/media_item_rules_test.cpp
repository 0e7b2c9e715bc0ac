/*
 * Checks the rules that fill in a media item and prepare speech text, working on a
 * file_item_struct or a QString alone, without a document or a file on disk. Most tests start from
 * itemNamed, apply one rule and then look at the fields it should set as well as those it should
 * leave. The cases sit in tables, and SCOPED_TRACE names the row that failed.
 */
#include "model/fixed_text.h"
#include "model/media_item_rules.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The field values are chosen to differ from what the rules write, for example stay 33 against 5
// or 10, so a rule that skips its field or touches another one shows up.
file_item_struct itemNamed(const char* name) {
    file_item_struct item{};
    // Copies at most one byte less than the field holds. The struct starts zeroed, so the name
    // stays terminated even when it is cut.
    std::strncpy(item.file_name, name, sizeof item.file_name - 1);
    item.in_action = 7;
    item.in_speed = 4;
    item.stay = 33;
    item.enter_stay = 44;
    item.page_index = 3;
    item.v_align = 2;
    return item;
}

} // namespace

TEST(MediaItemRules, AGifSuffixInAnyCaseIsAMovingPicture) {
    // Only the last suffix counts, so a.gif.png is a still picture, and a file called gif without
    // a dot has no suffix at all.
    const struct {
        const char* name;
        bool moving;
        int openedEffect; // what an opened file enters with
    } table[] = {
        {"/pic/a.gif", true, 0}, {"/pic/A.GIF", true, 0},  {"/pic/a.Gif", true, 0},
        {"/pic/a.gIF", true, 0}, {"/pic/a.png", false, 1}, {"/pic/a.gif.png", false, 1},
        {"/pic/gif", false, 1},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(is_moving_picture(QString::fromLatin1(row.name)), row.moving);

        file_item_struct opened = itemNamed(row.name);
        give_opened_file_defaults(opened);
        EXPECT_EQ(opened.in_action, row.openedEffect);
        EXPECT_EQ(opened.page_index, 1);
        EXPECT_EQ(opened.stay, 33);

        // Needs a fresh item, since the opened one has already lost its 7. This rule sets the
        // effect to 0 for a moving picture and otherwise leaves it as it was.
        file_item_struct chosen = itemNamed(row.name);
        EXPECT_EQ(enter_moving_picture_at_once(chosen), row.moving);
        EXPECT_EQ(chosen.in_action, row.moving ? 0 : 7);
    }
}

TEST(MediaItemRules, AnEffectBringsItsStay) {
    // List item 0 stores 255 and the others store their position minus one, so item 31 gives
    // effect 30. Positions outside 0 to 31 are refused and change nothing.
    const struct {
        int listItem;
        bool stored;
        int effect;
        int stay;      // image/text item, from 33
        int enterStay; // subtitle item, from 44
    } table[] = {
        {0, true, 255, 5, 44},  // random
        {1, true, 0, 10, 10},   // instant
        {2, true, 1, 33, 44},   // left move
        {31, true, 30, 33, 44}, // continuous move
        {-1, false, 7, 33, 44}, // no item
        {32, false, 7, 33, 44}, // past the list
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.listItem);
        file_item_struct picture = itemNamed("a.png");
        EXPECT_EQ(choose_image_text_effect(picture, row.listItem), row.stored);
        EXPECT_EQ(picture.in_action, row.effect);
        EXPECT_EQ(picture.stay, row.stay);
        // Each chooser writes only its own stay field: stay for image/text items, enter_stay for
        // subtitles. Random changes the first to 5 but leaves the second alone.
        EXPECT_EQ(picture.enter_stay, 44);

        file_item_struct subtitle = itemNamed("a.rtf");
        EXPECT_EQ(choose_subtitle_effect(subtitle, row.listItem), row.stored);
        EXPECT_EQ(subtitle.in_action, row.effect);
        EXPECT_EQ(subtitle.enter_stay, row.enterStay);
        EXPECT_EQ(subtitle.stay, 33);
    }
}

TEST(MediaItemRules, NewDocumentsTakeTheirDefaultsAndNothingElse) {
    file_item_struct text = itemNamed("doc/txt_0_0.rvt");
    file_item_struct expected = text;
    expected.page_index = 0;
    expected.v_align = 1;
    give_new_document_defaults(text);
    // Comparing the whole struct catches a change to a field that the rule should not touch,
    // without naming every field.
    EXPECT_EQ(std::memcmp(&text, &expected, sizeof text), 0);

    file_item_struct subtitle = itemNamed("doc/Subtitle_0_0.rtf");
    expected = subtitle;
    // Effect 30 is the continuous move, item 31 of the effect list.
    expected.in_action = 30;
    expected.in_speed = 0;
    give_new_subtitle_defaults(subtitle);
    EXPECT_EQ(std::memcmp(&subtitle, &expected, sizeof subtitle), 0);
}

TEST(MediaItemRules, EverySpeechLineEndsInCarriageReturnLineFeed) {
    const struct {
        const char* typed;
        const char* kept;
    } table[] = {
        {"", "\r\n"},
        {"a\nb", "a\r\nb\r\n"},
        {"a\n", "a\r\n\r\n"},
        {"\n\n", "\r\n\r\n\r\n"},
    };
    // Text with n line breaks gets n + 1 line ends, as the part after the last break counts as a
    // line even when empty. So "a\n" ends in two.
    for (const auto& row : table)
        EXPECT_EQ(speech_text_of(QString::fromLatin1(row.typed)), QString::fromLatin1(row.kept))
            << row.typed;
    EXPECT_EQ(speech_text_of(QStringLiteral("前方到站")), QStringLiteral("前方到站\r\n"));
}

// The memo counts a line break as two characters, as its stored CR LF.
TEST(MediaItemRules, SpeechTextLimit) {
    // The limit counts characters, not encoded bytes, so a Chinese character costs one.
    EXPECT_TRUE(speech_text_fits(QString(speech_text_limit, QChar(u'站'))));
    EXPECT_FALSE(speech_text_fits(QString(speech_text_limit + 1, QLatin1Char('a'))));
    EXPECT_TRUE(speech_text_fits(QString(speech_text_limit - 2, QLatin1Char('a')) + u'\n'));
    // The string is exactly as long as the limit, but its break counts as two and takes it one
    // over. The line before, one character shorter, just fits.
    EXPECT_FALSE(speech_text_fits(QString(speech_text_limit - 1, QLatin1Char('a')) + u'\n'));
}
