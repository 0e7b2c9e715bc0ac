// Documents whose layout used to run long, each opened on the three roads a document takes:
// the editor ("编辑": the file loaded into a page as wide as the region and laid out whole),
// the canvas (the region drawn with the item's first page) and the compile (every page of
// the item drawn and written as the region's part), in a region of 64 × 32 pixels.  Each
// road is timed against the same road for a file of the same size and format holding plain
// short words in lines, in the same run; the ratios are the counters ratio_editor,
// ratio_canvas and ratio_compile, and none should pass 3.
//
// Shapes (argument 0): 0 one long word (RTF); 1 tables nested eight deep, over and over
// (native); 2 one-cell table rows and one row of five cells (RTF); 3 a run of letters with a
// few Chinese characters in it (text); 4 empty lines (text); 5 tables of 318 bytes declaring
// four million rows padded by 10^9 pixels, over and over (native); 6 one table cell of lines of
// words (RTF); 7 one long word in a table cell (RTF); 8 a row of five cells, each a long word
// (RTF); 9 one-row tables, one after the other (RTF); 10 tables declaring 0x8000FFFF rows ×
// 0x5FE0000F columns, one cell written spanning rows, over and over (native); 11 letters each
// under thousands of combining marks (text); 12 tabs alone (text); 13 lines ended by a
// carriage return alone (text, against as many lines ended by a line feed); 14 empty paragraphs
// (RTF); 15 Chinese with bytes that are no GBK among it (text); 16 random bytes (text); 17 lines of
// words in a font of 1000 points (RTF); 18 a font of its own for every character, out of up to 2000
// fonts (RTF), in words of eight letters; 19 one long word whose letters are bold and plain by
// turns (RTF); 20 paragraphs each in a font size and margin of its own (native); 21 groups each
// setting a size, a colour and a font of their own (RTF); 22 paragraphs of words with spacing and
// line heights of 2000 pixels (RTF); 23 paragraphs of words whose side margins and indents pass
// the region (RTF); 24 one long word under a left margin past the region (RTF); 25 one-row tables
// of cells padded past the region, each a long word (RTF); 26 paragraphs of words each showing
// a picture name the file does not carry (native).  Argument 1: the file's size in kB
// (1 .. 256).  The words of the baselines are in lines of four.
#include "bench/document_roads.h"
#include "bench/offscreen_widgets_benchmark_main.h"
#include "regions/richtext/document_pictures.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTextTable>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// --- Files -------------------------------------------------------------------------------

QByteArray longWord(qsizetype size) {
    return "{\\rtf1 " + QByteArray(qMax<qsizetype>(1, size - 8), 'x') + '}';
}

// Eight tables, each in the first cell of the one before, their second cells and the
// innermost one holding a word.
QByteArray nestedTables(qsizetype size) {
    return rvtOf(size, [](QTextCursor& cursor) {
        QTextCursor inside = cursor;
        for (int level = 0; level < 8; ++level) {
            QTextTable* table = inside.insertTable(1, 2);
            table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("abcdefg"));
            inside = table->cellAt(0, 0).firstCursorPosition();
        }
        inside.insertText(QStringLiteral("abcdefg"));
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
    });
}

QByteArray tableRows(qsizetype size) {
    const QByteArray narrow = "\\trowd\\cellx600\\intbl x\\cell\\row\n";
    const QByteArray wide = "\\trowd\\cellx600\\cellx1200\\cellx1800\\cellx2400\\cellx3000"
                            "\\intbl a\\cell b\\cell c\\cell d\\cell e\\cell\\row\n";
    const qsizetype rows = qMax<qsizetype>(1, (size - 8 - wide.size()) / narrow.size());
    return "{\\rtf1 " + narrow.repeated(rows) + wide + '}';
}

QByteArray lettersWithChinese(qsizetype size) {
    QByteArray text(qMax<qsizetype>(8, size), 'x');
    const QByteArray han("\xD7\xD6", 2); // "字" in GBK
    for (int quarter = 1; quarter <= 3; ++quarter)
        text.replace(text.size() * quarter / 4, han.size(), han);
    return text;
}

QByteArray emptyLines(qsizetype size) {
    return QByteArray("\r\n").repeated(qMax<qsizetype>(1, size / 2));
}

// Tables of two columns declaring four million rows, their cells padded by 10^9 pixels,
// each with two rows of cells written (a word each), as many as keep it within `size`
// bytes.
QByteArray paddedRows(qsizetype size) {
    const auto u32 = [](quint32 value) {
        char bytes[4];
        qToBigEndian(value, bytes);
        return QByteArray(bytes, 4);
    };
    const auto emptyFormat = [&](quint32 type) { return u32(type) + u32(0); };
    double padding = 1e9;
    quint64 bits = 0;
    std::memcpy(&bits, &padding, sizeof bits);
    char paddingBytes[8];
    qToBigEndian(bits, paddingBytes);
    const QByteArray tableFormat = u32(QTextFormat::FrameFormat) + u32(1) +
                                   u32(QTextFormat::TableCellPadding) + char(3) +
                                   QByteArray(paddingBytes, 8);
    const QByteArray paragraph = 'P' + emptyFormat(QTextFormat::BlockFormat) +
                                 emptyFormat(QTextFormat::CharFormat) + u32(1) +
                                 emptyFormat(QTextFormat::CharFormat) + u32(1) + 'x';
    QByteArray table = 'T' + u32(4063760) + u32(2) + tableFormat + u32(4);
    for (quint32 i = 0; i < 4; ++i)
        table += u32(i / 2) + u32(i % 2) + u32(1) + u32(1) + emptyFormat(QTextFormat::CharFormat) +
                 paragraph + 'Z';
    const QByteArray head = QByteArray("LEDRVT\r\n", 8) + char(0) + char(1);
    const QByteArray tail = paragraph + 'Z' + u32(0);
    const qsizetype tables = qMax<qsizetype>(1, (size - head.size() - tail.size()) / table.size());
    return head + table.repeated(tables) + tail;
}

QByteArray cellLines(qsizetype size) {
    const QByteArray head = "{\\rtf1 \\trowd\\cellx900\\intbl ";
    const QByteArray tail = "\\cell\\row}";
    QByteArray rtf = head;
    while (rtf.size() + words_line.size() + 7 + tail.size() < size)
        rtf += words_line + "\\line\n";
    return rtf + tail;
}

QByteArray cellLongWord(qsizetype size) {
    const QByteArray head = "{\\rtf1 \\trowd\\cellx900\\intbl ";
    const QByteArray tail = "\\cell\\row}";
    return head + QByteArray(qMax<qsizetype>(1, size - head.size() - tail.size()), 'x') + tail;
}

QByteArray fiveLongWordCells(qsizetype size) {
    const QByteArray head = "{\\rtf1 \\trowd\\cellx600\\cellx1200\\cellx1800\\cellx2400"
                            "\\cellx3000\\intbl ";
    const QByteArray tail = "\\row}";
    const qsizetype each = qMax<qsizetype>(1, (size - head.size() - tail.size()) / 5 - 5);
    QByteArray rtf = head;
    for (char letter : {'a', 'b', 'c', 'd', 'e'})
        rtf += QByteArray(each, letter) + "\\cell";
    return rtf + tail;
}

QByteArray oneRowTables(qsizetype size) {
    const QByteArray table = "\\trowd\\cellx600\\intbl abcdefg\\cell\\row\\pard abcdefg\\par\n";
    return "{\\rtf1 " + table.repeated(qMax<qsizetype>(1, (size - 8) / table.size())) + '}';
}

// The smallest native table: `rows` × `columns` declared, one cell written at row 0, column 0
// spanning `rowSpan` rows, holding a word.
QByteArray spannedTable(quint32 rows, quint32 columns, quint32 rowSpan) {
    const auto u32 = [](quint32 value) {
        char bytes[4];
        qToBigEndian(value, bytes);
        return QByteArray(bytes, 4);
    };
    const auto emptyFormat = [&](quint32 type) { return u32(type) + u32(0); };
    const QByteArray paragraph = 'P' + emptyFormat(QTextFormat::BlockFormat) +
                                 emptyFormat(QTextFormat::CharFormat) + u32(1) +
                                 emptyFormat(QTextFormat::CharFormat) + u32(1) + 'x';
    return 'T' + u32(rows) + u32(columns) + emptyFormat(QTextFormat::FrameFormat) + u32(1) +
           u32(0) + u32(0) + u32(rowSpan) + u32(1) + emptyFormat(QTextFormat::CharFormat) +
           paragraph + 'Z' + paragraph;
}

QByteArray spannedRows(qsizetype size) {
    const QByteArray table = spannedTable(0x8000FFFF, 0x5FE0000F, 0x7FFFFFFF);
    const QByteArray head = QByteArray("LEDRVT\r\n", 8) + char(0) + char(1);
    const QByteArray tail = QByteArray("Z") + char(0) + char(0) + char(0) + char(0);
    const qsizetype tables = qMax<qsizetype>(1, (size - head.size() - tail.size()) / table.size());
    return head + table.repeated(tables) + tail;
}

// Lines of one letter under 2000 acute accents (UTF-8).
QByteArray stackedMarks(qsizetype size) {
    const QByteArray line = 'a' + QByteArray("\xCC\x81").repeated(2000) + "\r\n";
    return line.repeated(qMax<qsizetype>(1, size / line.size()));
}

QByteArray tabsAlone(qsizetype size) {
    return QByteArray(qMax<qsizetype>(1, size), '\t');
}

QByteArray carriageReturnLines(qsizetype size) {
    return QByteArray("a\r").repeated(qMax<qsizetype>(1, size / 2));
}

// The baseline of lines ended by a carriage return alone: as many lines ended by a line feed.
// Such lines cost what lines of one letter cost, many times words of the same size; a line
// end of either kind must cost the same.
QByteArray lineFeedLines(qsizetype size) {
    return QByteArray("a\n").repeated(qMax<qsizetype>(1, size / 2));
}

QByteArray emptyParagraphs(qsizetype size) {
    return "{\\rtf1 " + QByteArray("\\par\r\n").repeated(qMax<qsizetype>(1, (size - 8) / 6)) + '}';
}

// Lines of "汉字" in GBK with a byte that no GBK character takes (0xFF, or a lead byte
// followed by a control character) after every few characters.
QByteArray gbkWithBadBytes(qsizetype size) {
    const QByteArray line = QByteArray("\xBA\xBA\xD7\xD6\xFF\xBA\xBA\xD7\xD6\x81\x01"
                                       "\xBA\xBA\xD7\xD6\xFF\r\n");
    return line.repeated(qMax<qsizetype>(1, size / line.size()));
}

// The same bytes on every run: a linear congruential generator from a fixed seed.
QByteArray randomBytes(qsizetype size) {
    QByteArray bytes(qMax<qsizetype>(1, size), Qt::Uninitialized);
    quint32 state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 24);
    }
    return bytes;
}

QByteArray hugeFont(qsizetype size) {
    QByteArray rtf = "{\\rtf1\\fs2000 ";
    while (rtf.size() + words_line.size() + 7 < size)
        rtf += words_line + "\\par\n";
    return rtf + '}';
}

// A font table of as many fonts as take a quarter of the file, up to 2000, and every
// character in the next of them.
QByteArray fontPerCharacter(qsizetype size) {
    const int fonts = int(std::clamp<qsizetype>(size / 4 / 20, 1, 2000));
    QByteArray rtf = "{\\rtf1{\\fonttbl";
    for (int f = 0; f < fonts; ++f)
        rtf += "{\\f" + QByteArray::number(f) + " Family" + QByteArray::number(f) + ";}";
    rtf += "}\n";
    for (int i = 0; rtf.size() + 12 < size; ++i) {
        rtf += "\\f" + QByteArray::number(i % fonts) + ' ' + char('a' + i % 26);
        if (i % 8 == 7)
            rtf += " \n";
    }
    return rtf + '}';
}

QByteArray alternatingBold(qsizetype size) {
    const QByteArray pair = "\\b x\\b0 y";
    return "{\\rtf1 " + pair.repeated(qMax<qsizetype>(1, (size - 8) / pair.size())) + '}';
}

QByteArray sizesAndMargins(qsizetype size) {
    int paragraph = 0;
    return rvtOf(size, [&paragraph](QTextCursor& cursor) {
        QTextBlockFormat block;
        block.setLeftMargin(paragraph % 40);
        block.setTopMargin(paragraph % 30);
        QTextCharFormat format;
        format.setFontPointSize(5 + paragraph % 300);
        ++paragraph;
        cursor.insertText(QString::fromLatin1(words_line), format);
        cursor.insertBlock(block);
    });
}

QByteArray formatGroups(qsizetype size) {
    QByteArray rtf = "{\\rtf1{\\fonttbl";
    for (int f = 0; f < 16; ++f)
        rtf += "{\\f" + QByteArray::number(f) + " Family" + QByteArray::number(f) + ";}";
    rtf += "}{\\colortbl;";
    for (int c = 0; c < 16; ++c)
        rtf += "\\red" + QByteArray::number(c * 16) + "\\green0\\blue255;";
    rtf += "}\n";
    for (int i = 0; rtf.size() + 24 < size; ++i)
        rtf += "{\\fs" + QByteArray::number(8 + i % 97) + "\\cf" + QByteArray::number(1 + i % 16) +
               "\\f" + QByteArray::number(i % 16) + " ab}\n";
    return rtf + '}';
}

QByteArray tallParagraphs(qsizetype size) {
    const QByteArray paragraph = "\\pard\\sb30000\\sa30000\\sl30000 abcdefg abcdefg\\par\n";
    return "{\\rtf1 " + paragraph.repeated(qMax<qsizetype>(1, (size - 8) / paragraph.size())) + '}';
}

// Paragraphs of words whose margins and first-line indents leave no room for a line, in
// turn by the left margin, the right margin and both with the first line's indent.
QByteArray wideSides(qsizetype size) {
    const QByteArray sides[] = {"\\li60000", "\\ri60000", "\\li30000\\ri30000\\fi30000"};
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; rtf.size() + 40 + words_line.size() + 7 < size; ++i)
        rtf += "\\pard" + sides[i % 3] + ' ' + words_line + "\\par\n";
    return rtf + '}';
}

// One long word in a paragraph whose left margin passes the line.
QByteArray longWordWideLeft(qsizetype size) {
    return "{\\rtf1 \\li60000 " + QByteArray(qMax<qsizetype>(1, size - 17), 'x') + '}';
}

// One-row tables whose cells are padded past the width, a long word in each: the editor cut
// the word before every letter.
QByteArray widePaddedCells(qsizetype size) {
    const QByteArray table =
        "\\trowd\\trgaph60000\\cellx900\\intbl " + QByteArray(2000, 'x') + "\\cell\\row\n";
    return "{\\rtf1 " + table.repeated(qMax<qsizetype>(1, (size - 8) / table.size())) + '}';
}

// Paragraphs of words, each with a picture whose name the file does not carry, a name of its
// own: Qt looked for every one on the disk, twice, each time the paragraph was laid out or
// drawn.
QByteArray namesNotCarried(qsizetype size) {
    int paragraph = 0;
    return rvtOf(size, [&paragraph](QTextCursor& cursor) {
        const QString name = QStringLiteral("missing%1.png").arg(paragraph++);
        // Written as a name shown as nothing, so that writing the file looks for nothing.
        document_pictures::showAsNothing(*cursor.document(), name);
        cursor.insertText(QString::fromLatin1(words_line));
        QTextImageFormat picture;
        picture.setName(name);
        cursor.insertImage(picture);
        cursor.insertBlock();
    });
}

// --- Tables of cells spanning rows and of edges out of order -------------------------------

// Tables of 64 rows × 8 columns as the editor makes them, a word in every cell, their first
// column then merged into one cell, which holds the words of the column one under the other;
// each table followed by a paragraph.
QByteArray firstCellSpanningRows(qsizetype size) {
    return rvtOf(size, [](QTextCursor& cursor) {
        QTextTable* table = cursor.insertTable(64, 8);
        for (int row = 0; row < 64; ++row) {
            for (int column = 0; column < 8; ++column)
                table->cellAt(row, column)
                    .firstCursorPosition()
                    .insertText(QStringLiteral("abcdefg"));
        }
        table->mergeCells(0, 0, 64, 1);
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
    });
}

// Rows of five cells, each a word, whose right edges (`edges`) are written as they come.
QByteArray rowsOfEdges(qsizetype size, const QByteArray& edges) {
    const QByteArray row =
        "\\trowd" + edges + "\\intbl a\\cell b\\cell c\\cell d\\cell e\\cell\\row\n";
    return "{\\rtf1 " + row.repeated(qMax<qsizetype>(1, (size - 8) / row.size())) + '}';
}

QByteArray decreasingEdges(qsizetype size) {
    return rowsOfEdges(size, "\\cellx3000\\cellx2400\\cellx1800\\cellx1200\\cellx600");
}

QByteArray negativeEdges(qsizetype size) {
    return rowsOfEdges(size, "\\cellx-600\\cellx-1200\\cellx-1800\\cellx-2400\\cellx-3000");
}

// The same rows with their edges in order: what the cells cost, whatever their edges.
QByteArray risingEdges(qsizetype size) {
    return rowsOfEdges(size, "\\cellx600\\cellx1200\\cellx1800\\cellx2400\\cellx3000");
}

struct Shape {
    const char* extension;
    QByteArray (*write)(qsizetype size);
    QByteArray (*baseline)(qsizetype size);
};

const Shape shapes[] = {
    {"rtf", longWord, rtfWords},          {"rvt", nestedTables, rvtWords},
    {"rtf", tableRows, rtfWords},         {"txt", lettersWithChinese, textWords},
    {"txt", emptyLines, textWords},       {"rvt", paddedRows, rvtWords},
    {"rtf", cellLines, rtfWords},         {"rtf", cellLongWord, rtfWords},
    {"rtf", fiveLongWordCells, rtfWords}, {"rtf", oneRowTables, rtfWords},
    {"rvt", spannedRows, rvtWords},       {"txt", stackedMarks, textWords},
    {"txt", tabsAlone, textWords},        {"txt", carriageReturnLines, lineFeedLines},
    {"rtf", emptyParagraphs, rtfWords},   {"txt", gbkWithBadBytes, textWords},
    {"txt", randomBytes, textWords},      {"rtf", hugeFont, rtfWords},
    {"rtf", fontPerCharacter, rtfWords},  {"rtf", alternatingBold, rtfWords},
    {"rvt", sizesAndMargins, rvtWords},   {"rtf", formatGroups, rtfWords},
    {"rtf", tallParagraphs, rtfWords},    {"rtf", wideSides, rtfWords},
    {"rtf", longWordWideLeft, rtfWords},  {"rtf", widePaddedCells, rtfWords},
    {"rvt", namesNotCarried, rvtWords},
};

// --- Benchmark ---------------------------------------------------------------------------

// A shape's file and the file of plain words it is timed against, in a folder of their own.
struct ShapeFiles {
    QTemporaryDir folder;
    QString path;
    QString baselinePath;
    qsizetype bytes = 0;

    // Writes both for the benchmark's size (argument 1); false, and the benchmark skipped,
    // when they could not be written.
    bool write(benchmark::State& state, const Shape& shape) {
        path = folder.filePath(QStringLiteral("shape.") + shape.extension);
        baselinePath = folder.filePath(QStringLiteral("words.") + shape.extension);
        const QByteArray written = shape.write(state.range(1) * 1024);
        bytes = written.size();
        if (writeFile(path, written) && writeFile(baselinePath, shape.baseline(bytes)))
            return true;
        state.SkipWithError("the documents could not be written");
        return false;
    }
};

double ratio(const double (&seconds)[2]) {
    return seconds[1] > 0 ? seconds[0] / seconds[1] : 0;
}

// The counters both timings report besides their ratios: index 0 the shape, 1 the words.
void countSizes(benchmark::State& state, qsizetype fileBytes, const int (&pages)[2],
                const qint64 (&partBytes)[2]) {
    state.counters["file_kB"] = double(fileBytes) / 1024;
    state.counters["pages"] = pages[0];
    state.counters["baseline_pages"] = pages[1];
    state.counters["part_kB"] = double(partBytes[0]) / 1024;
    state.counters["baseline_part_kB"] = double(partBytes[1]) / 1024;
}

void timeShape(benchmark::State& state, const Shape& shape) {
    ShapeFiles files;
    if (!files.write(state, shape))
        return;
    const QString& path = files.path;
    const QString& baselinePath = files.baselinePath;
    EditorPage page;
    const CompileSources sources = application_compile_sources();
    double editor[2] = {}, canvas[2] = {}, compiled[2] = {};
    int pages[2] = {};
    qint64 partBytes[2] = {};
    for (auto _ : state) {
        editor[1] += openInEditor(page, baselinePath);
        const double opened = openInEditor(page, path);
        canvas[1] += drawOnCanvas(baselinePath, pages[1]);
        const double drawn = drawOnCanvas(path, pages[0]);
        compiled[1] += compile(baselinePath, sources, partBytes[1]);
        const double written = compile(path, sources, partBytes[0]);
        editor[0] += opened;
        canvas[0] += drawn;
        compiled[0] += written;
        state.SetIterationTime(opened + drawn + written);
    }
    countSizes(state, files.bytes, pages, partBytes);
    state.counters["ratio_editor"] = ratio(editor);
    state.counters["ratio_canvas"] = ratio(canvas);
    state.counters["ratio_compile"] = ratio(compiled);
}

void BM_DocumentShape(benchmark::State& state) {
    timeShape(state, shapes[state.range(0)]);
}
BENCHMARK(BM_DocumentShape)
    ->ArgNames({"shape", "kB"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(std::size(shapes)) - 1, 1), {1, 16, 64, 256}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

// --- Laid out once -----------------------------------------------------------------------
// Shapes whose layout ran long where nothing in them asks for it, each against plain words
// of the same size and format, with the canvas timed twice: cold, the first drawing of the
// file, which lays it out (ratio_canvas), and warm, the region drawn again unchanged as a
// click on its program draws it (ratio_canvas_warm).  None of the ratios should pass 3, but
// the editor's and the cold canvas's of one word per line, Qt's own cost of each line, 10.
//
// Shapes (argument 0): 0 a picture of 16 × 16 pixels shown 8192 pixels wide, once per
// paragraph (native); 1 paragraphs of words in lines 8192 % high (RTF); 2 one word per line
// (text); 3 the picture of 0 in RTF, shown 8192 × 8192.
// Argument 1: the file's size in kB (1 .. 256; the pictures up to 64, as the editor takes
// minutes to lay out a native file of 256 kB of them; and 4096 for one word per line).

QImage smallPicture() {
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture;
}

// Shown 8192 pixels wide and, as the file gives no height, as high.
QByteArray widePictures(qsizetype size) {
    return rvtOf(size, [](QTextCursor& cursor) {
        document_pictures::add(*cursor.document(), {QStringLiteral("small"), smallPicture()});
        QTextImageFormat format;
        format.setName(QStringLiteral("small"));
        format.setWidth(8192);
        cursor.insertImage(format);
        cursor.insertBlock();
    });
}

// The same in RTF, which gives both sides: 8192 × 8192.
QByteArray widePicturesRtf(qsizetype size) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    smallPicture().save(&buffer, "PNG");
    const QByteArray paragraph =
        "{\\pict\\pngblip\\picw16\\pich16\\picwgoal122880\\pichgoal122880 " + png.toHex() +
        "}\\par\n";
    return "{\\rtf1 " + paragraph.repeated(qMax<qsizetype>(1, (size - 8) / paragraph.size())) + '}';
}

// \sl19661\slmult1: 19661 / 240 of the line's height.
QByteArray tallLines(qsizetype size) {
    const QByteArray paragraph = "\\pard\\sl19661\\slmult1 " + words_line + "\\par\n";
    return "{\\rtf1 " + paragraph.repeated(qMax<qsizetype>(1, (size - 8) / paragraph.size())) + '}';
}

QByteArray wordPerLine(qsizetype size) {
    return QByteArray("abcdefg\r\n").repeated(qMax<qsizetype>(1, size / 9));
}

const Shape laidOnceShapes[] = {
    {"rvt", widePictures, rvtWords},
    {"rtf", tallLines, rtfWords},
    {"txt", wordPerLine, textWords},
    {"rtf", widePicturesRtf, rtfWords},
};

void BM_DocumentLaidOutOnce(benchmark::State& state) {
    ShapeFiles files;
    if (!files.write(state, laidOnceShapes[state.range(0)]))
        return;
    const QString& path = files.path;
    const QString& baselinePath = files.baselinePath;
    EditorPage page;
    const CompileSources sources = application_compile_sources();
    double editor[2] = {}, cold[2] = {}, warm[2] = {}, compiled[2] = {};
    int pages[2] = {};
    qint64 partBytes[2] = {};
    for (auto _ : state) {
        double seconds[4][2] = {};
        for (int i : {1, 0}) {
            const QString& file = i == 0 ? path : baselinePath;
            seconds[0][i] = openInEditor(page, file);
            seconds[1][i] = drawOnCanvas(file, pages[i]);
            seconds[2][i] = drawOnCanvas(file, pages[i], CanvasDrawing::again);
            seconds[3][i] = compile(file, sources, partBytes[i]);
        }
        for (int i : {0, 1}) {
            editor[i] += seconds[0][i];
            cold[i] += seconds[1][i];
            warm[i] += seconds[2][i];
            compiled[i] += seconds[3][i];
        }
        state.SetIterationTime(seconds[0][0] + seconds[1][0] + seconds[2][0] + seconds[3][0]);
    }
    countSizes(state, files.bytes, pages, partBytes);
    state.counters["ratio_editor"] = ratio(editor);
    state.counters["ratio_canvas"] = ratio(cold);
    state.counters["ratio_canvas_warm"] = ratio(warm);
    state.counters["ratio_compile"] = ratio(compiled);
}
BENCHMARK(BM_DocumentLaidOutOnce)
    ->ArgNames({"shape", "kB"})
    ->ArgsProduct({{1}, {1, 16, 64, 256}})
    ->ArgsProduct({{0, 3}, {1, 16, 64}})
    ->ArgsProduct({{2}, {1, 16, 64, 256, 4096}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

// Tables (argument 0): 0 tables of 64 × 8 whose first cell spans every row (native); 1 rows of
// five cells whose right edges go down (RTF); 2 the same with edges below 0 (RTF); 3 the same
// with edges going up, as a table is meant to be written (RTF), which tells what of 1 and 2 is
// the cost of the cells themselves.
const Shape table_shapes[] = {
    {"rvt", firstCellSpanningRows, rvtWords},
    {"rtf", decreasingEdges, rtfWords},
    {"rtf", negativeEdges, rtfWords},
    {"rtf", risingEdges, rtfWords},
};

void BM_TableShape(benchmark::State& state) {
    timeShape(state, table_shapes[state.range(0)]);
}
BENCHMARK(BM_TableShape)
    ->ArgNames({"table", "kB"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(std::size(table_shapes)) - 1, 1),
                   {1, 16, 40, 64, 256}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

} // namespace

int main(int argc, char** argv) {
    return run_offscreen_widget_benchmarks(argc, argv);
}
