/*
 * Checks the conversions between stored values and the items and texts of lists, and the choice of
 * file names for documents. The conversion tests are plain calls with known results and share no
 * state. The document tests each make a TempProgramFolder first and keep it to the end, because
 * media_documents::folder() answers with the doc/ folder inside it, and the files written there
 * are the names the search finds taken. An item or code without a counterpart gives -1, and a
 * search that finds no free name gives an empty string.
 */
#include "model/attribute_values.h"
#include "model/media_documents.h"

#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

TEST(AttributeValues, EffectItemsAndCodes) {
    // Item 0 stands apart with code 255; every later item is its code plus one, so item 31 is code
    // 30. Each row is checked in both directions.
    const struct {
        int item;
        int code;
    } table[] = {{0, 255}, {1, 0}, {2, 1}, {30, 29}, {31, 30}};
    for (const auto& row : table) {
        EXPECT_EQ(effect_code_of_item(row.item), row.code) << row.item;
        EXPECT_EQ(effect_item_of_code(row.code), row.item) << row.code;
    }
    // No item stands for these, and no code for items outside the list.
    for (int code : {31, 100, 254, -1, 256})
        EXPECT_EQ(effect_item_of_code(code), -1) << code;
    // The list has items 0 to 31, so 32 is the first number past its end.
    for (int item : {-1, 32})
        EXPECT_EQ(effect_code_of_item(item), -1) << item;
}

TEST(AttributeValues, ItemTexts) {
    // The number in the text is the item index plus one, so item 31 reads 32.
    EXPECT_EQ(effect_item_text(0, QStringLiteral("随机")), QStringLiteral("1.随机"));
    EXPECT_EQ(effect_item_text(31, QStringLiteral("连续上移")), QStringLiteral("32.连续上移"));
    EXPECT_EQ(effect_name_of_item_text(QStringLiteral("12.从左下角填充")),
              QStringLiteral("从左下角填充"));
    // Only the first full stop separates the number.
    EXPECT_EQ(effect_name_of_item_text(QStringLiteral("3.Move.Left")), QStringLiteral("Move.Left"));
    // A text without a full stop has no number to cut off and comes back whole.
    EXPECT_EQ(effect_name_of_item_text(QStringLiteral("plain")), QStringLiteral("plain"));

    // Speeds are also numbered from one, and only the two ends, items 0 and 15, carry a remark.
    EXPECT_EQ(speed_item_text(0), QStringLiteral("1(最快)"));
    EXPECT_EQ(speed_item_text(7), QStringLiteral("8"));
    EXPECT_EQ(speed_item_text(15), QStringLiteral("16(最慢)"));
}

TEST(AttributeValues, StoredValuesWithoutItems) {
    EXPECT_EQ(list_item_of_value(0, 16), 0);
    EXPECT_EQ(list_item_of_value(15, 16), 15);
    EXPECT_EQ(list_item_of_value(16, 16), -1);
    EXPECT_EQ(list_item_of_value(-1, 16), -1);
    // The second argument is the number of items, so the last valid value is one less: 3 in a list
    // of 3 has no item.
    EXPECT_EQ(list_item_of_value(3, 3), -1);
}

TEST(AttributeValues, ColourNamesFollowThePaletteRows) {
    EXPECT_EQ(colour_names(0), QStringList{QStringLiteral("红")});
    EXPECT_EQ(colour_names(1).join(QString()), QStringLiteral("红绿黄"));
    EXPECT_EQ(colour_names(2).join(QString()), QStringLiteral("红绿蓝黄青紫白"));
    // Rows 0 to 2 hold one, three and seven names; a row past them gives an empty list.
    EXPECT_TRUE(colour_names(3).isEmpty());
}

TEST(AttributeValues, WeekBits) {
    // Bits 0 to 6 are the days, Sunday first. Clearing bit 3 of 0x7F takes away 0x08 and leaves
    // 0x77. A bit outside the range returns the week unchanged, whether it was to be set or
    // cleared.
    const struct {
        uint16_t week;
        int bit;
        bool on;
        uint16_t result;
    } table[] = {
        {0x00, 0, true, 0x01},  // Sunday
        {0x00, 6, true, 0x40},  // Saturday
        {0x7F, 3, false, 0x77}, // Wednesday cleared
        {0x01, 0, true, 0x01},  // already set
        {0x05, 7, true, 0x05},  // no such day
        {0x05, -1, false, 0x05},
    };
    for (const auto& row : table)
        EXPECT_EQ(with_week_bit(row.week, row.bit, row.on), row.result)
            << row.week << " " << row.bit;
}

TEST(AttributeValues, PatternRowsOfItemTexts) {
    EXPECT_EQ(pattern_rows_of_item_text(QStringLiteral("3"), 1), 3);
    // The number is held to the 8 rows a pattern can have. A text that is no number gives the
    // second argument instead, so "x" with 1 gives 1.
    EXPECT_EQ(pattern_rows_of_item_text(QStringLiteral("12"), 1), 8);
    EXPECT_EQ(pattern_rows_of_item_text(QStringLiteral("x"), 1), 1);
    EXPECT_EQ(pattern_rows_of_item_text(QString(), 0), 0);
}

TEST(MediaDocuments, FirstFreeNameSkipsExistingDocuments) {
    TempProgramFolder folder;
    const QString doc = media_documents::folder();
    // An ASSERT, because the paths expected below are built on this folder.
    ASSERT_EQ(doc, folder.file(QStringLiteral("doc/")));
    folder.write(QStringLiteral("doc/txt_0_0.rvt"), "x");
    folder.write(QStringLiteral("doc/txt_0_1.rvt"), "x");
    EXPECT_EQ(
        media_documents::first_free_name(doc, QStringLiteral("txt"), 0, QStringLiteral("rvt")),
        doc + QStringLiteral("txt_0_2.rvt"));
    // The first number in the name has a series of its own: 0 and 1 are taken for txt_0, yet txt_1
    // still starts at 0.
    EXPECT_EQ(
        media_documents::first_free_name(doc, QStringLiteral("txt"), 1, QStringLiteral("rvt")),
        doc + QStringLiteral("txt_1_0.rvt"));
}

TEST(MediaDocuments, NoNameWhenEveryNumberIsTaken) {
    TempProgramFolder folder;
    const QString doc = media_documents::folder();
    // The bound is included, since last_document_number is itself a usable number; stopping one
    // short would leave a free name.
    for (int n = 0; n <= media_documents::last_document_number; ++n)
        folder.write(QStringLiteral("doc/Subtitle_2_%1.rtf").arg(n), "x");
    EXPECT_TRUE(
        media_documents::first_free_name(doc, QStringLiteral("Subtitle"), 2, QStringLiteral("rtf"))
            .isEmpty());
}

TEST(MediaDocuments, TextSubtitlesAreNeverOverwrittenWithRtf) {
    TempProgramFolder folder;
    const QString rtf = folder.write(QStringLiteral("a.rtf"), "x");
    // An RTF file is its own target even though it exists. A text file gets the same base name
    // with .rtf, and once that is taken, _1 is added.
    EXPECT_EQ(media_documents::rtf_target_for(rtf), rtf);
    const QString txt = folder.write(QStringLiteral("news.txt"), "x");
    EXPECT_EQ(media_documents::rtf_target_for(txt), folder.file(QStringLiteral("news.rtf")));
    folder.write(QStringLiteral("news.rtf"), "x");
    EXPECT_EQ(media_documents::rtf_target_for(txt), folder.file(QStringLiteral("news_1.rtf")));
    // ".RTF" names an RTF file as well.
    const QString upper = folder.write(QStringLiteral("B.RTF"), "x");
    EXPECT_EQ(media_documents::rtf_target_for(upper), upper);
}
