#include "regions/richtext/document_fonts.h"
#include "regions/richtext/held_formats.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rvt_format.h"
#include "regions/support/text_document_queries.h"
#include "support/temp_program_folder.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The editor's page for a region of 64 × 64 pixels: a paragraph's sides may take 32 pixels
// of the width, a table's 48; no height passes 64.
const QSizeF page(64, 64);

// The formats that say how a document is laid out: its paragraphs', its tables' and their
// cells', in the order of the text.
void collectTables(const QTextFrame& frame, QList<QTextFormat>& formats) {
    for (QTextFrame* child : frame.childFrames()) {
        if (const auto* table = qobject_cast<const QTextTable*>(child)) {
            formats.append(table->format());
            for (int row = 0; row < table->rows(); ++row)
                for (int column = 0; column < table->columns(); ++column)
                    formats.append(table->cellAt(row, column).format());
        }
        collectTables(*child, formats);
    }
}

QTextTableFormat firstTableFormat(const QTextDocument& document) {
    for (QTextFrame* child : document.rootFrame()->childFrames())
        if (const auto* table = qobject_cast<const QTextTable*>(child))
            return table->format();
    return QTextTableFormat();
}

// Their properties: formats of the same properties set in another order do not compare equal.
QList<QMap<int, QVariant>> layoutFormats(const QTextDocument& document) {
    QList<QTextFormat> formats;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        formats.append(block.blockFormat());
    collectTables(*document.rootFrame(), formats);
    QList<QMap<int, QVariant>> properties;
    for (QTextFormat& format : formats) {
        format.clearProperty(QTextFormat::ObjectIndex);
        properties.append(format.properties());
    }
    return properties;
}

// Opens the file as the editor does (held for the page), types at its start, and saves it
// over its file.  `change` acts as the user before the save.
void editAndSave(
    const QString& path,
    const std::function<void(QTextDocument&)>& change = [](QTextDocument&) {}) {
    QTextDocument document;
    document.setDocumentMargin(0);
    QString refusal;
    QString notice;
    ASSERT_EQ(rich_text_file::loadForLayout(path, document, page, &refusal, &notice),
              rich_text_file::LoadResult::loaded);
    EXPECT_EQ(refusal, QString());
    EXPECT_FALSE(notice.isEmpty());
    QTextCursor(&document).insertText(QStringLiteral("Z"));
    change(document);
    ASSERT_TRUE(rich_text_file::save(path, document));
}

// A hold changes how a document is laid out, never what it holds: each file below is held
// for the page, and saved from the held document it keeps its own values (twips worked out
// by hand: 15 to the pixel).
TEST(HeldLayout, AFileSavedFromAHeldDocumentKeepsItsOwnValues) {
    struct Case {
        const char* name;
        QByteArray rtf;
        QList<QByteArray> kept; // in the RTF written
    };
    const Case cases[] = {
        {"an indent of half an inch (48 pixels)",
         "{\\rtf1 \\li720 words words words}",
         {"\\li720"}},
        {"a first line indented past the width", "{\\rtf1 \\fi1500 words words}", {"\\fi1500"}},
        {"a right indent past the width", "{\\rtf1 \\ri60000 words}", {"\\ri60000"}},
        {"spacing above and below past the page",
         "{\\rtf1 \\sb3000\\sa4500 ab\\par cd}",
         {"\\sb3000", "\\sa4500"}},
        {"a paragraph held to the page and to the width",
         "{\\rtf1 \\sb3000\\li720 ab}",
         {"\\sb3000", "\\li720"}},
        {"a fixed line height past the page",
         "{\\rtf1 \\sl-3000\\slmult0 ab}",
         {"\\sl-3000\\slmult0"}},
        {"a row height past the page",
         "{\\rtf1 \\trowd\\trrh3000\\cellx1500 ab\\cell\\row}",
         {"\\trrh3000"}},
        {"cell paddings past the width",
         "{\\rtf1 \\trowd\\trgaph600\\cellx1500 ab\\cell\\row}",
         {"\\trgaph600"}},
    };
    TempProgramFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString rtf = folder.write(QStringLiteral("held.rtf"), c.rtf);
        QTextDocument given;
        ASSERT_EQ(rich_text_file::load(rtf, given), rich_text_file::LoadResult::loaded);
        const QString rvt = folder.file(QStringLiteral("held.rvt"));
        ASSERT_TRUE(rich_text_file::save(rvt, given));

        editAndSave(rtf);
        const QByteArray written = folder.read(QStringLiteral("held.rtf"));
        for (const QByteArray& kept : c.kept)
            EXPECT_TRUE(written.contains(kept))
                << kept.toStdString() << " in " << written.toStdString();
        EXPECT_TRUE(written.contains("Z")) << written.toStdString();

        editAndSave(rvt);
        QTextDocument saved;
        ASSERT_EQ(rich_text_file::load(rvt, saved), rich_text_file::LoadResult::loaded);
        EXPECT_TRUE(saved.toPlainText().startsWith(u'Z'));
        EXPECT_TRUE(layoutFormats(saved) == layoutFormats(given));
    }
}

// The native format keeps lengths RTF does not write: a table's fixed height, border and
// margins, its cells' paddings above and below.
TEST(HeldLayout, ANativeFileSavedFromAHeldDocumentKeepsItsOwnTableHeights) {
    QTextDocument given;
    QTextTableFormat table;
    table.setHeight(QTextLength(QTextLength::FixedLength, 2000));
    table.setBorder(500);
    table.setTopMargin(900);
    table.setCellPadding(300);
    QTextCursor cursor(&given);
    cursor.insertTable(1, 2, table)
        ->cellAt(0, 1)
        .firstCursorPosition()
        .insertText(QStringLiteral("ab"));
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("table.rvt"));
    ASSERT_TRUE(rich_text_file::save(path, given));
    QTextDocument read;
    ASSERT_EQ(rich_text_file::load(path, read), rich_text_file::LoadResult::loaded);
    const QList<QMap<int, QVariant>> expected = layoutFormats(read);
    editAndSave(path);
    QTextDocument saved;
    ASSERT_EQ(rich_text_file::load(path, saved), rich_text_file::LoadResult::loaded);
    EXPECT_TRUE(saved.toPlainText().startsWith(u'Z'));
    EXPECT_TRUE(layoutFormats(saved) == expected);
    EXPECT_EQ(firstTableFormat(saved).height().rawValue(), 2000);
}

// The marks of what a hold changed are the editor's own: a native file that carries them
// (here one whose list claims four thousand million entries) has them dropped when read,
// and is held and saved over as any other.
TEST(HeldLayout, ANativeFileCannotCarryTheMarksOfAHold) {
    const QString claim = QString::fromLatin1(QByteArray("\xff\xff\xff\xff", 4).toBase64());
    constexpr int paragraph_stand_in = QTextFormat::UserProperty + 0x1FE;
    constexpr int text_stand_in = QTextFormat::UserProperty + 0x1FF;
    QTextDocument marked;
    QTextBlockFormat spaced;
    spaced.setTopMargin(2000);
    spaced.setProperty(paragraph_stand_in, claim);
    QTextCharFormat text;
    text.setFontPointSize(1000);
    text.setProperty(text_stand_in, claim);
    QTextCursor cursor(&marked);
    cursor.setBlockFormat(spaced);
    cursor.insertText(QStringLiteral("ab"), text);
    // Each stand-in's id (big-endian) before its tag of a text (4) becomes the mark's.
    QByteArray bytes = rvt_format::write(marked);
    const auto property = [](int id) {
        QByteArray head(4, 0);
        qToBigEndian<quint32>(quint32(id), head.data());
        return head + '\x04';
    };
    ASSERT_EQ(bytes.count(property(paragraph_stand_in)), 1);
    ASSERT_EQ(bytes.count(property(text_stand_in)), 1);
    bytes.replace(property(paragraph_stand_in), property(held_formats::given_values));
    bytes.replace(property(text_stand_in), property(document_fonts::held_font));
    TempProgramFolder folder;
    const QString path = folder.write(QStringLiteral("marked.rvt"), bytes);

    QTextDocument read;
    ASSERT_EQ(rich_text_file::load(path, read), rich_text_file::LoadResult::loaded);
    EXPECT_FALSE(read.begin().blockFormat().hasProperty(held_formats::given_values));
    EXPECT_FALSE(formatOfText(read, QStringLiteral("ab")).hasProperty(document_fonts::held_font));
    editAndSave(path);
    QTextDocument saved;
    ASSERT_EQ(rich_text_file::load(path, saved), rich_text_file::LoadResult::loaded);
    EXPECT_EQ(saved.toPlainText(), QStringLiteral("Zab"));
    EXPECT_EQ(saved.begin().blockFormat().topMargin(), 2000);
    EXPECT_EQ(formatOfText(saved, QStringLiteral("ab")).fontPointSize(), 1000);
}

// What the user sets in the editor after a hold is saved as set; what the hold changed
// beside it keeps the file's value.
TEST(HeldLayout, WhatTheUserSetsSinceIsSavedAsSet) {
    TempProgramFolder folder;
    const QString path =
        folder.write(QStringLiteral("set.rtf"), "{\\rtf1 \\li720\\sl-3000\\slmult0 ab}");
    editAndSave(path, [](QTextDocument& document) {
        QTextBlockFormat spacing;
        spacing.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        QTextCursor(&document).mergeBlockFormat(spacing);
    });
    const QByteArray written = folder.read(QStringLiteral("set.rtf"));
    EXPECT_TRUE(written.contains("\\sl360\\slmult1\\li720")) << written.toStdString();
}

} // namespace
