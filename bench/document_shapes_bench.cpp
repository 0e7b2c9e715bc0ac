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
// four million rows padded by 10^9 pixels, over and over (native); 6 lines of words in a font
// of 1000 points (RTF); 7 a font of its own for every character, out of up to 2000 fonts
// (RTF), in words of eight letters; 8 one long word whose letters are bold and plain by turns
// (RTF); 9 paragraphs each in a font size and margin of its own (native); 10 groups each setting a
// size, a colour and a font of their own (RTF); 11 paragraphs of words with spacing and line
// heights of 2000 pixels (RTF).  Argument 1: the file's size in kB (1 .. 256).  The words of the
// baselines are in lines of four.
#include "bench/elapsed_seconds.h"
#include "bench/offscreen_widgets_benchmark_main.h"
#include "compiler/application_sources.h"
#include "compiler/image_text_part.h"
#include "model/fixed_text.h"
#include "regions/render/image_text_renderer.h"
#include "regions/richtext/drawing_font_map.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rvt_format.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

const QSize region_size(64, 32);

// --- Files -------------------------------------------------------------------------------

const QByteArray words_line = "abcdefg abcdefg abcdefg abcdefg";

QByteArray rtfWords(qsizetype size) {
    QByteArray rtf = "{\\rtf1 ";
    while (rtf.size() + words_line.size() + 7 < size)
        rtf += words_line + "\\par\n";
    return rtf + QByteArray(qMax<qsizetype>(0, size - rtf.size() - 1), 'a') + '}';
}

QByteArray textWords(qsizetype size) {
    QByteArray text;
    while (text.size() + words_line.size() + 2 <= size)
        text += words_line + "\r\n";
    return text + QByteArray(size - text.size(), 'a');
}

// A native document of paragraphs `add` writes, as many as keep it within `size` bytes.
QByteArray rvtOf(qsizetype size, const std::function<void(QTextCursor&)>& add) {
    QTextDocument one;
    QTextCursor cursor(&one);
    add(cursor);
    const qsizetype empty = rvt_format::write(QTextDocument()).size();
    const qsizetype each = qMax<qsizetype>(1, rvt_format::write(one).size() - empty);
    QTextDocument document;
    QTextCursor writer(&document);
    for (qsizetype i = 0; i < qMax<qsizetype>(1, (size - empty) / each); ++i)
        add(writer);
    return rvt_format::write(document);
}

QByteArray rvtWords(qsizetype size) {
    return rvtOf(size, [](QTextCursor& cursor) {
        cursor.insertText(QString::fromLatin1(words_line));
        cursor.insertBlock();
    });
}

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

struct Shape {
    const char* extension;
    QByteArray (*write)(qsizetype size);
    QByteArray (*baseline)(qsizetype size);
};

const Shape shapes[] = {
    {"rtf", longWord, rtfWords},        {"rvt", nestedTables, rvtWords},
    {"rtf", tableRows, rtfWords},       {"txt", lettersWithChinese, textWords},
    {"txt", emptyLines, textWords},     {"rvt", paddedRows, rvtWords},
    {"rtf", hugeFont, rtfWords},        {"rtf", fontPerCharacter, rtfWords},
    {"rtf", alternatingBold, rtfWords}, {"rvt", sizesAndMargins, rvtWords},
    {"rtf", formatGroups, rtfWords},    {"rtf", tallParagraphs, rtfWords},
};

// --- Roads -------------------------------------------------------------------------------

// The editor's page: as wide as the region, no margin, 宋体 12 points by default, the
// Windows fonts shown in the fonts that draw them, its vertical scroll bar always shown (as
// the editor's is, so that a document growing past the page does not bring the scroll bar
// in and have the whole document laid out again).
struct EditorPage {
    QTextEdit edit;

    EditorPage() {
        for (const QString& family : {QStringLiteral("宋体"), QStringLiteral("Tahoma")})
            QFont::insertSubstitution(family, drawing_font_map::drawingFamily(family));
        edit.setLineWrapMode(QTextEdit::FixedPixelWidth);
        edit.setLineWrapColumnOrWidth(region_size.width());
        edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit.document()->setDocumentMargin(0);
        QFont normal(QStringLiteral("宋体"));
        normal.setPointSize(12);
        edit.document()->setDefaultFont(normal);
    }
};

double openInEditor(EditorPage& page, const QString& path) {
    return seconds_of([&] {
        page.edit.document()->clear();
        if (rich_text_file::loadForLayout(path, *page.edit.document(), region_size.width()) !=
            rich_text_file::LoadResult::loaded)
            qFatal("the document did not open");
        benchmark::DoNotOptimize(page.edit.document()->documentLayout()->documentSize());
    });
}

// A region of the benchmark's size showing the one item `path`.
struct Region {
    window_struct region{};
    file_item_struct item{};

    explicit Region(const QString& path) {
        item.prev = item.next = &item;
        set_ansi_text(item.file_name, path);
        region.kind = kind_image_text;
        region.width = region.inner_width = region_size.width();
        region.height = region.inner_height = region_size.height();
        region.first_file = region.current_file = &item;
        region.file_count = 1;
    }
};

double drawOnCanvas(const QString& path, int& pages) {
    Region shown(path);
    QImage content(region_size, QImage::Format_RGB32);
    const double seconds = seconds_of([&] {
        if (render_image_text_region(shown.region, content) != region_drawn)
            qFatal("the region was not drawn");
    });
    pages = shown.item.page_count;
    return seconds;
}

double compile(const QString& path, const CompileSources& sources, qint64& bytes) {
    Region compiled(path);
    QByteArray part;
    PartOutput out(part);
    const double seconds = seconds_of([&] {
        if (!write_image_region_part(compiled.region, out, sources, 0))
            qFatal("the part was not written");
    });
    bytes = out.written();
    return seconds;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void BM_DocumentShape(benchmark::State& state) {
    const Shape& shape = shapes[state.range(0)];
    const qsizetype size = state.range(1) * 1024;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("shape.") + shape.extension);
    const QString baselinePath = folder.filePath(QStringLiteral("words.") + shape.extension);
    const QByteArray bytes = shape.write(size);
    if (!writeFile(path, bytes) || !writeFile(baselinePath, shape.baseline(bytes.size()))) {
        state.SkipWithError("the documents could not be written");
        return;
    }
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
    const auto ratio = [](const double(&seconds)[2]) {
        return seconds[1] > 0 ? seconds[0] / seconds[1] : 0;
    };
    state.counters["file_kB"] = double(bytes.size()) / 1024;
    state.counters["pages"] = pages[0];
    state.counters["baseline_pages"] = pages[1];
    state.counters["part_kB"] = double(partBytes[0]) / 1024;
    state.counters["baseline_part_kB"] = double(partBytes[1]) / 1024;
    state.counters["ratio_editor"] = ratio(editor);
    state.counters["ratio_canvas"] = ratio(canvas);
    state.counters["ratio_compile"] = ratio(compiled);
}
BENCHMARK(BM_DocumentShape)
    ->ArgNames({"shape", "kB"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 16, 64, 256}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

} // namespace

int main(int argc, char** argv) {
    return run_offscreen_widget_benchmarks(argc, argv);
}
