/*
 * Checks a one-pass layout against Qt's own: each builder fills two documents alike, one given its
 * page size directly and the other passed to `layOut`. The two are then compared by content, by
 * settings and finally by the pixels they draw, so a difference in placement shows even where the
 * text agrees.
 */
#include "regions/richtext/one_pass_layout.h"

#include "regions/richtext/rvt_format.h"
#include "regions/support/richtext_sample_document.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QtMath>
#include <functional>
#include <gtest/gtest.h>

namespace {

QImage drawn(QTextDocument& document, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels; without the fill, two equal documents could differ
    // where neither draws.
    image.fill(Qt::black);
    QPainter painter(&image);
    document.documentLayout()->draw(&painter, {});
    return image;
}

// Settings of the document itself, which live beside its text.
void setOwnSettings(QTextDocument& document) {
    // `frameFormat` returns a copy, so the changes count only once `setFrameFormat` hands it back;
    // the text option below works the same way.
    QTextFrameFormat root = document.rootFrame()->frameFormat();
    root.setBorder(2);
    root.setPadding(3);
    document.rootFrame()->setFrameFormat(root);
    QTextOption option = document.defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    document.setDefaultTextOption(option);
    document.setIndentWidth(13);
}

// Tables at the top, one after the other, their first column one cell.
void buildSpanningTables(QTextDocument& document) {
    QTextCursor cursor(&document);
    for (int i = 0; i < 3; ++i) {
        QTextTable* table = cursor.insertTable(6, 3);
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 3; ++column)
                table->cellAt(row, column).firstCursorPosition().insertText(QStringLiteral("ab"));
        }
        table->mergeCells(0, 0, 6, 1);
        // `insertTable` leaves the cursor in the table's first cell; without this move the next
        // table would be nested there.
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("after"));
    }
}

TEST(OnePassLayout, LaysTheDocumentOutAsQtDoesAndKeepsItAsItWas) {
    // A document laid out in one pass is the document Qt lays out a step at a time: the
    // same text, formats, tables, pictures and settings, placed and drawn alike.
    const std::function<void(QTextDocument&)> builds[] = {
        build_richtext_sample, buildSpanningTables,
        [](QTextDocument& document) {
            build_richtext_sample(document);
            setOwnSettings(document);
        },
        [](QTextDocument&) {}, // empty
    };
    // A height of 32 splits the document into pages, while -1 leaves it one continuous page.
    for (const QSizeF page : {QSizeF(64, 32), QSizeF(64, -1)}) {
        for (std::size_t i = 0; i < std::size(builds); ++i) {
            SCOPED_TRACE(testing::Message() << "document " << i << ", page " << page.height());
            QTextDocument stepped;
            builds[i](stepped);
            stepped.setPageSize(page);
            QTextDocument once;
            builds[i](once);
            // Taken before `layOut`, so the comparison below shows whether the layout changed the
            // content.
            const QByteArray written = rvt_format::write(once);
            one_pass_layout::layOut(once, page);

            EXPECT_EQ(rvt_format::write(once), written);
            EXPECT_EQ(describe_richtext(once), describe_richtext(stepped));
            EXPECT_EQ(once.rootFrame()->frameFormat(), stepped.rootFrame()->frameFormat());
            EXPECT_EQ(once.defaultTextOption().alignment(),
                      stepped.defaultTextOption().alignment());
            EXPECT_EQ(once.indentWidth(), stepped.indentWidth());
            EXPECT_EQ(once.pageSize(), page);
            // The builders' edits are undoable by default; after `layOut` no undo step may remain.
            EXPECT_FALSE(once.isUndoAvailable());
            const QSizeF size = once.documentLayout()->documentSize();
            ASSERT_EQ(size, stepped.documentLayout()->documentSize());
            // Rounding up keeps a partly covered last row or column (40.2 gives 41), and at least
            // 1 avoids a null image, which QPainter cannot paint on.
            const QSize shown(qMax(1, qCeil(size.width())), qMax(1, qCeil(size.height())));
            EXPECT_EQ(drawn(once, shown), drawn(stepped, shown));
        }
    }
}

} // namespace
