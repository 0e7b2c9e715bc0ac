/*
 * Brings a document within the limits of a layout and words what that changed. hold() alters the
 * document step by step, each step working on what the one before left, and records in a Result
 * what was held or that the document is too tall. message() later turns that Result into lines for
 * the user, choosing the wording by the road the document took: first what reading lost, then
 * either the refusal or what the layout held. The two halves share nothing but the Result, so a
 * caller may set further flags in it between the calls.
 */
#include "regions/richtext/document_holds.h"

#include "platform/translation.h"
#include "regions/richtext/combining_marks.h"
#include "regions/richtext/document_bounds.h"
#include "regions/richtext/document_fonts.h"
#include "regions/richtext/layout_extent.h"
#include "regions/richtext/side_margins.h"
#include "regions/richtext/tall_table_cells.h"

#include <QStringList>

namespace document_holds {

// Changes `document` in place, whatever the outcome: by the time it is found too tall, its
// heights, fonts and sides have been held already. Two flags are not set here, cellsHeld and
// tooLong; they stay false unless the caller sets them.
Result hold(QTextDocument& document, const Layout& layout, const Read& read) {
    Result result;
    // Copied before any step can return early, so that a document refused as too tall still tells
    // what its reader left out.
    result.read = read;
    // Heights and font sizes are held before the road prepares the document: the canvas
    // fits its line boxes to the fonts, and holds only the heights the document sets.
    result.heightsHeld = document_bounds::holdToPage(document, layout.page.height());
    // The same page height bounds the font sizes, in pixels at 96 dots per inch: on a page 512
    // high, a pixel size stops at 512 and a point size at 512 * 72 / 96 = 384.
    result.fontsHeld = document_fonts::hold(document, layout.page.height());
    // Calling an empty std::function throws, and a road that needs no preparation leaves it empty.
    if (layout.prepare)
        layout.prepare(document);
    // The margin lies on both sides: a page 200 wide with a margin of 4 leaves lines of 192. It is
    // read after the preparation, so a margin set there counts. The height bound and the word
    // breaks take this width, while the sides are held against the full page width.
    const qreal lineWidth = layout.page.width() - 2 * document.documentMargin();
    // Sides before long words: the words are cut to the lines the held sides leave.
    result.sidesHeld = side_margins::hold(document, layout.page.width());
    // Measured on its formats and characters alone, before anything lays it out: cutting long
    // words in table cells lays a copy of the document out, which never ended for a cell of
    // glyphs as tall as many pages.
    if (layout.heightTaken + layout_extent::upperBound(document, lineWidth) >
        layout_extent::max_height) {
        // The comparison is strict: a bound that comes to exactly max_height is still accepted.
        // With heightTaken, a short insert can be refused because of the document it goes into.
        result.tooTall = true;
        return result;
    }
    // Must stay behind the return above, since this is the step that may lay out a copy. The
    // Result has no flag for the cuts, so message() does not tell of them.
    long_word_breaks::insert(document, lineWidth, layout.lineEnd);
    return result;
}

namespace {

// Looks a message up under "Document" by its key, with the English and Chinese wording passed
// along. The numbered places are still in the text it returns: callers fill them afterwards, so
// each language may put them in its own order.
QString text(const char* key, const char* english, const char* chinese) {
    return translation::text(QStringLiteral("Document"), QString::fromLatin1(key),
                             QString::fromUtf8(english), QString::fromUtf8(chinese));
}

// What reading left out of a file the open command inserted: the document it went into is
// saved over its own file as ever, so the lines say only what the insert lacks.
QStringList insertedReadLines(const Result& result, const QString& path) {
    QStringList lines;
    if (result.read.tablesCut)
        lines.append(text("InsertedTablesCut",
                          "Document %1 was not inserted whole: table rows, columns or nesting "
                          "past what the screen can show were left out.",
                          "插入的文档 %1 不完整: 超出显示屏所能显示的表格行列或嵌套已略去")
                         .arg(path));
    // The English names %2 before %1; the numbers, not the order in the sentence, decide what goes
    // where. Both values go in through one arg() call, which replaces them in a single pass: a
    // path that itself contains "%2" is kept as it is, where two chained calls would put the
    // number into it.
    if (result.read.familiesCut)
        lines.append(text("InsertedFamiliesCut",
                          "Fonts past %2 in the inserted document %1 were changed to the "
                          "default font.",
                          "插入的文档 %1 中超出 %2 种的字体已改为默认字体")
                         .arg(path, QString::number(document_fonts::max_fonts)));
    if (result.read.marksDropped)
        lines.append(text("InsertedMarksDropped",
                          "Combining marks past %2 on one character of the inserted document "
                          "%1 were left out.",
                          "插入的文档 %1 中一个字符上叠加的附加符号超过 %2 个, 多出的已略去")
                         .arg(path, QString::number(combining_marks::max_marks)));
    return lines;
}

// May return several lines joined into one string, or an empty one, which message() tests for.
QString readLine(const Result& result, Road road, const QString& path) {
    QStringList lines;
    // No path is used on this road, as a paste has no file to name.
    if (road == Road::pasted) {
        if (result.read.marksDropped)
            lines.append(text("PastedMarksDropped",
                              "Combining marks past %1 on one character of the pasted text "
                              "were left out.",
                              "粘贴的内容中一个字符上叠加的附加符号超过 %1 个, 多出的已略去")
                             .arg(combining_marks::max_marks));
        if (!result.read.pictures.notCarried.isEmpty())
            lines.append(document_pictures::pastedNotice(result.read.pictures.notCarried));
        return lines.join(u'\n');
    }
    if (road == Road::inserted) {
        lines.append(insertedReadLines(result, path));
        lines.append(document_pictures::notices(path, result.read.pictures));
        return lines.join(u'\n');
    }
    // Reached by the drawn and the edited road alike, which share these sentences. The three flags
    // tested from here on are the ones contentLost() joins: a new kind of loss needs its place in
    // both.
    if (result.read.tablesCut)
        lines.append(text("TablesCut",
                          "Document %1 was not read whole: table rows, columns or nesting past "
                          "what the screen can show were left out; the editor does not save "
                          "over this file.",
                          "文档 %1 未完整读入: 超出显示屏所能显示的表格行列或嵌套已略去, "
                          "编辑时不会保存到该文件")
                         .arg(path));
    if (result.read.familiesCut)
        lines.append(text("FamiliesCut",
                          "Document %1 was not read whole: fonts past %2 are shown in the "
                          "default font; the editor does not save over this file.",
                          "文档 %1 未完整读入: 超出 %2 种的字体已按默认字体显示, "
                          "编辑时不会保存到该文件")
                         .arg(path, QString::number(document_fonts::max_fonts)));
    if (result.read.marksDropped)
        lines.append(text("MarksDropped",
                          "Document %1 was not read whole: combining marks past %2 on one "
                          "character were left out; the editor does not save over this file.",
                          "文档 %1 未完整读入: 一个字符上叠加的附加符号超过 %2 个, 多出的已略去, "
                          "编辑时不会保存到该文件")
                         .arg(path, QString::number(combining_marks::max_marks)));
    lines.append(document_pictures::notices(path, result.read.pictures));
    return lines.join(u'\n');
}

// Called when either tooTall or tooLong is set; only a paste tells the two apart.
QString tooTallLine(const Result& result, Road road, const QString& path) {
    switch (road) {
    case Road::pasted:
        // Tested before the height, so a paste with both flags set is told the count it passed: 4
        // * (8192 / 8) * (512 / 8) = 262144 characters for the largest sign.
        if (result.tooLong)
            return text("PasteTooLong",
                        "The pasted text has more than %1 characters, and was not pasted.",
                        "粘贴的内容超过 %1 个字符, 未粘贴")
                .arg(max_pasted_characters);
        return text("PasteTooTall",
                    "The pasted text is too long for the screen to show, and was not pasted.",
                    "粘贴的内容太长, 显示屏无法显示, 未粘贴");
    case Road::inserted:
        return text("TooTallToInsert",
                    "Document %1 is too long for the screen to show, and was not inserted.",
                    "文档太长, 显示屏无法显示, 未插入: %1")
            .arg(path);
    // Listed by name rather than under a default, so that a compiler that checks switches over
    // enums can point here when a road is added. Both take the sentence after the switch.
    case Road::drawn:
    case Road::edited:
        break;
    }
    return text("TooTall", "The document is too long for the screen to show: %1",
                "文档太长, 显示屏无法显示: %1")
        .arg(path);
}

// The lines that the drawn and the edited road have in common. heightsHeld is left out: the edited
// road adds its own line for it, and the drawn road does not mention it.
QStringList drawnLines(const Result& result, const QString& path) {
    QStringList lines;
    if (result.fontsHeld)
        lines.append(text("FontsHeld",
                          "Font sizes or fonts of document %1 pass what the screen can show, "
                          "and are shown held to it.",
                          "文档 %1 的字号或字体超出显示屏所能显示, 已按显示屏限制显示")
                         .arg(path));
    // Depends on the caller having set the flag once the cells were measured, as hold() does not.
    if (result.cellsHeld)
        lines.append(text("CellsHeld",
                          "Table cells of document %1 run past the %2 pages a cell shows; "
                          "what passes them is not shown.",
                          "文档 %1 的表格单元格超出显示屏所能显示的 %2 页, 超出部分未显示")
                         .arg(path, QString::number(tall_table_cells::max_pages)));
    if (result.sidesHeld)
        lines.append(text("SidesHeld",
                          "Paragraph indents or table margins of document %1 took most of "
                          "the width of a line, and are shown scaled down; make the indents "
                          "or margins smaller, or split the table.",
                          "文档 %1 的段落缩进或表格边距占去一行的大部分宽度, 已按比例缩小显示; "
                          "可减小缩进或边距, 或拆分表格")
                         .arg(path));
    return lines;
}

QStringList layoutLines(const Result& result, Road road, const QString& path) {
    QStringList lines;
    switch (road) {
    case Road::drawn:
        lines.append(drawnLines(result, path));
        break;
    case Road::edited:
        // What is held keeps the file's values in what the editor saves (held_formats): the
        // document is saved over its file like any other, and the lines say only what shows.
        if (result.heightsHeld)
            lines.append(text("HeightsHeld",
                              "Spacing, line heights or table heights of document %1 past the "
                              "screen's height are shown held to it; the file keeps its own.",
                              "文档 %1 中超出显示屏高度的段距、行距或表格高度已按显示屏高度显示, "
                              "文件中保持原值")
                             .arg(path));
        lines.append(drawnLines(result, path));
        break;
    case Road::inserted:
        // One sentence covers the three flags, so an insert with both its fonts and its sides held
        // gives one line, not two.
        if (result.heightsHeld || result.fontsHeld || result.sidesHeld)
            lines.append(
                text("InsertedHeld",
                     "Font sizes, spacing, indents or margins of document %1 past what "
                     "the screen can show are shown held to it.",
                     "文档 %1 中超出显示屏所能显示的字号、段距、缩进或边距已按显示屏限制显示")
                    .arg(path));
        break;
    case Road::pasted:
        if (result.heightsHeld || result.fontsHeld || result.sidesHeld)
            lines.append(
                text("PastedHeld",
                     "Font sizes, spacing, indents or margins of the pasted text past "
                     "what the screen can show are shown held to it.",
                     "粘贴的内容中超出显示屏所能显示的字号、段距、缩进或边距已按显示屏限制显示"));
        break;
    }
    return lines;
}

} // namespace

// For example, a file opened in the editor with marksDropped, heightsHeld and sidesHeld set gets a
// line for each, in that order. The same file with tooTall set as well gets the line on the marks
// and the refusal only.
QString message(const Result& result, Road road, const QString& path) {
    QStringList lines;
    if (const QString read = readLine(result, road, path); !read.isEmpty())
        lines.append(read);
    // Nothing of a document too tall is laid out: what its layout held does not show.
    if (result.tooTall || result.tooLong)
        lines.append(tooTallLine(result, road, path));
    else
        lines.append(layoutLines(result, road, path));
    return lines.join(u'\n');
}

} // namespace document_holds
