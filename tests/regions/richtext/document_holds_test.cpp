#include "regions/richtext/document_holds.h"

#include "platform/ini_file.h"
#include "platform/translation.h"
#include "regions/richtext/document_editing.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rich_text_pages.h"
#include "regions/richtext/tall_table_cells.h"
#include "support/temp_program_folder.h"

#include <QMimeData>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

using document_holds::Road;

const QSize region(64, 32);

// A document too tall for any layout, of many lines in a page's largest font, with a word in
// a table cell too long for a line.
void writeTallDocumentWithALongWordInACell(QTextDocument& document) {
    QTextCharFormat largest;
    largest.setFontPointSize(24);
    QTextCursor cursor(&document);
    cursor.insertText(QString(250000, QChar::LineSeparator), largest);
    cursor.insertTable(1, 1)->cellAt(0, 0).firstCursorPosition().insertText(QString(200, u'W'));
}

bool keepsTheLongWordWhole(const QTextDocument& document) {
    return document.toPlainText().contains(QString(200, u'W'));
}

TEST(DocumentHolds, ADocumentTooTallIsRefusedBeforeItsLongWordsAreCut) {
    // The canvas and the compile cut long words before they asked whether the document was
    // too tall, and cutting one in a table cell lays a copy of the whole document out: a
    // document no layout can count went through a layout first (130 000 spaced paragraphs
    // and such a word gave no result in minutes in a region 512 pixels high).  Every road
    // asks first, and leaves a document too tall as it is.
    for (const QSize size : {region, QSize(64, 512)}) {
        const int vAlign = size == region ? RichTextPages::v_top : RichTextPages::v_continuous;
        SCOPED_TRACE(size.height());
        QTextDocument document;
        writeTallDocumentWithALongWordInACell(document);
        const RichTextPages pages(document, size, vAlign);
        EXPECT_TRUE(pages.tooTall());
        EXPECT_EQ(pages.pageCount(), 0);
        EXPECT_TRUE(keepsTheLongWordWhole(document));
    }
    QTextDocument edited;
    writeTallDocumentWithALongWordInACell(edited);
    const document_holds::Result held =
        document_holds::hold(edited, {.page = QSizeF(region), .heightTaken = 0});
    EXPECT_TRUE(held.tooTall);
    EXPECT_TRUE(keepsTheLongWordWhole(edited));
}

TEST(DocumentHolds, AWordOfTheLargestFontInACellIsLaidOutOnEveryRoad) {
    TempProgramFolder folder;
    const QString path =
        folder.write(QStringLiteral("tall.rtf"), "{\\rtf1\\trowd\\cellx1000\\intbl\\fs2147483647 " +
                                                     QByteArray(110, 'W') + "\\cell\\row}");
    for (const int vAlign : {RichTextPages::v_top, RichTextPages::v_continuous}) {
        QTextDocument document;
        ASSERT_EQ(rich_text_file::load(path, document), rich_text_file::LoadResult::loaded);
        const RichTextPages pages(document, region, vAlign);
        EXPECT_FALSE(pages.tooTall());
        EXPECT_GT(pages.pageCount(), 0);
        EXPECT_LE(pages.pageCount(), tall_table_cells::max_pages);
    }
    QTextDocument edited;
    edited.setDocumentMargin(0);
    document_holds::Result held;
    ASSERT_EQ(rich_text_file::loadForLayout(path, edited, QSizeF(region), held),
              rich_text_file::LoadResult::loaded);
    EXPECT_TRUE(held.fontsHeld);
    EXPECT_FALSE(held.tooTall);
}

TEST(DocumentHolds, TheOpenCommandHoldsAFileAsLoadingItDoes) {
    // Inserted at the caret, a file kept its 2000-pixel margins and spacing where loaded
    // it had them held to the region; both now go through the same holds.
    TempProgramFolder folder;
    const QString path =
        folder.write(QStringLiteral("sides.rtf"), "{\\rtf1 \\li30000\\sb30000 hello world}");
    const QSizeF page(region);
    QTextDocument loaded;
    loaded.setDocumentMargin(0);
    document_holds::Result held;
    ASSERT_EQ(rich_text_file::loadForLayout(path, loaded, page, held),
              rich_text_file::LoadResult::loaded);
    EXPECT_TRUE(held.sidesHeld);
    EXPECT_TRUE(held.heightsHeld);
    QTextDocument target;
    target.setDocumentMargin(0);
    QTextCursor cursor(&target);
    const document_editing::Inserted inserted =
        document_editing::insertFile(cursor, path, document_editing::InsertKind::rtf, page);
    ASSERT_TRUE(inserted.inserted);
    EXPECT_TRUE(inserted.held.sidesHeld);
    EXPECT_TRUE(inserted.held.heightsHeld);
    const QTextBlockFormat expected = loaded.begin().blockFormat();
    const QTextBlockFormat got = target.begin().blockFormat();
    EXPECT_LE(got.leftMargin(), page.width() / 2);
    EXPECT_EQ(got.leftMargin(), expected.leftMargin());
    EXPECT_EQ(got.topMargin(), expected.topMargin());
    EXPECT_EQ(target.toPlainText(), QStringLiteral("hello world"));

    // What reading the file left out is told as loading it tells it.
    QByteArray wide = "{\\rtf1\\trowd";
    for (int column = 1; column <= 300; ++column)
        wide += "\\cellx" + QByteArray::number(column * 10);
    wide += "\\intbl" + QByteArray("x\\cell").repeated(300) + "\\row}";
    const QString cut = folder.write(QStringLiteral("wide.rtf"), wide);
    const document_editing::Inserted table =
        document_editing::insertFile(cursor, cut, document_editing::InsertKind::rtf, page);
    ASSERT_TRUE(table.inserted);
    EXPECT_TRUE(table.held.read.tablesCut);
    EXPECT_TRUE(table.held.contentLost());
}

TEST(DocumentHolds, APasteIsHeldOrRefusedBeforeItIsLaidOut) {
    QTextDocument target;
    target.setDocumentMargin(0);
    QTextCursor cursor(&target);
    QTextCharFormat large; // fewer lines pass the layout's reach
    large.setFontPointSize(200);
    cursor.insertText(QStringLiteral("ab"), large);
    const QSizeF page(64, 512);
    const QString acute(QChar(0x0301));
    struct Case {
        const char* name;
        QString text;
        bool inserted;
        document_holds::Result held;
    };
    const Case cases[] = {
        // 20 000 marks on one letter pasted whole, and the file saved of them was refused.
        {"marks", u'x' + acute.repeated(20000), true, {.read = {.marksDropped = true}}},
        // Made into a document, tens of megabytes of text held the editor for minutes.
        {"too long",
         QString(document_holds::max_pasted_characters + 1, u'x'),
         false,
         {.tooLong = true}},
        {"too tall", QStringLiteral("x\n").repeated(40000), false, {.tooTall = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData source;
        source.setText(c.text);
        const document_editing::Inserted pasted =
            document_editing::paste(cursor, source, true, page);
        EXPECT_EQ(pasted.inserted, c.inserted);
        EXPECT_EQ(pasted.held.read.marksDropped, c.held.read.marksDropped);
        EXPECT_EQ(pasted.held.tooLong, c.held.tooLong);
        EXPECT_EQ(pasted.held.tooTall, c.held.tooTall);
        EXPECT_FALSE(document_holds::message(pasted.held, Road::pasted).isEmpty());
    }
    EXPECT_EQ(target.toPlainText(), QStringLiteral("abx") + acute.repeated(30));
    target.undo();
    EXPECT_EQ(target.toPlainText(), QStringLiteral("ab"));
}

// The open command inserts a file into the document being edited, which is saved over its
// own file as ever: its lines told the user that the editor would not save over the file.
TEST(DocumentHolds, OnlyTheEditorsOwnFileIsToldItIsNotSavedOver) {
    const QString folder = qEnvironmentVariable("LED_PROGRAM_DIR") + QStringLiteral("/lang/");
    const IniFile english(folder + QStringLiteral("English.ini"));
    const document_holds::Read cuts[] = {
        {.tablesCut = true}, {.familiesCut = true}, {.marksDropped = true}};
    const struct {
        Road road;
        bool notSavedOver;
    } roads[] = {{Road::drawn, true}, {Road::edited, true}, {Road::inserted, false}};
    for (const auto& [road, notSavedOver] : roads) {
        for (const document_holds::Read& cut : cuts) {
            SCOPED_TRACE(int(road));
            const QString chinese = document_holds::message({.read = cut}, road, "/p/a.rtf");
            translation::setLanguageFile(&english);
            const QString inEnglish = document_holds::message({.read = cut}, road, "/p/a.rtf");
            translation::setLanguageFile(nullptr);
            EXPECT_TRUE(chinese.contains(QStringLiteral("/p/a.rtf"))) << chinese.toStdString();
            EXPECT_EQ(chinese.contains(QStringLiteral("不会保存")), notSavedOver)
                << chinese.toStdString();
            EXPECT_EQ(inEnglish.contains(QStringLiteral("does not save")), notSavedOver)
                << inEnglish.toStdString();
        }
    }
}

// Every line the message builder gives, on every road.
QStringList everyMessage() {
    const QString path = QStringLiteral("/p/a.rvt");
    document_holds::Result all{{true, true, true}, true, true, true, true};
    document_holds::Result tooTall = all;
    tooTall.tooTall = true;
    document_holds::Result tooLong;
    tooLong.tooLong = true;
    QStringList messages;
    for (const Road road : {Road::drawn, Road::edited, Road::inserted, Road::pasted}) {
        for (const document_holds::Result& result : {all, tooTall, tooLong})
            messages.append(document_holds::message(result, road, path));
        // The heights line of the editor stands where nothing was lost in reading.
        document_holds::Result layoutOnly = all;
        layoutOnly.read = {};
        messages.append(document_holds::message(layoutOnly, road, path));
    }
    return messages;
}

TEST(DocumentHolds, EveryMessageIsInBothLanguageFiles) {
    // The messages were written in Chinese alone: an English operator got Chinese boxes.
    const QString folder = qEnvironmentVariable("LED_PROGRAM_DIR") + QStringLiteral("/lang/");
    const IniFile english(folder + QStringLiteral("English.ini"));
    const IniFile chinese(folder + QStringLiteral("Chinese.ini"));
    const IniFile none;
    QSet<QString> keys;
    IniFile::setReadObserver([&keys](const IniFile&, const QString& section, const QString& key,
                                     const QString&) { keys.insert(section + u'|' + key); });
    translation::setLanguageFile(&english);
    const QStringList inEnglish = everyMessage();
    translation::setLanguageFile(&none);
    const QStringList builtInEnglish = everyMessage();
    translation::setLanguageFile(&chinese);
    const QStringList inChinese = everyMessage();
    translation::setLanguageFile(nullptr);
    IniFile::setReadObserver({});
    const QStringList builtInChinese = everyMessage();

    EXPECT_GE(keys.size(), 14);
    for (const QString& key : keys) {
        const QString section = key.section(u'|', 0, 0);
        const QString name = key.section(u'|', 1);
        EXPECT_EQ(section, QStringLiteral("Document"));
        EXPECT_TRUE(english.hasKey(section, name)) << name.toStdString();
        EXPECT_TRUE(chinese.hasKey(section, name)) << name.toStdString();
    }
    EXPECT_EQ(inEnglish, builtInEnglish);
    EXPECT_EQ(inChinese, builtInChinese);
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    for (const QString& message : inEnglish)
        EXPECT_FALSE(message.contains(han)) << message.toStdString();
}

} // namespace
