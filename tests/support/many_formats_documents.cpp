/*
 * Builds RTF text in which each run, or each paragraph, has a format of its own, and converts such
 * text to a file through the program's own reader and writer. The tables at the head of the RTF
 * are written first, because the runs refer to their entries by number. one_paragraph_cases lists
 * the variants that a test can loop over.
 */
#include "support/many_formats_documents.h"

#include "regions/richtext/rich_text_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>

namespace many_formats_documents {

namespace {

QByteArray number(int n) {
    return QByteArray::number(n);
}

// A picture of 2 by 2 pixels of a colour told by `n`, as hexadecimal PNG.
QByteArray pictureHex(int n) {
    QImage image(2, 2, QImage::Format_RGB32);
    // Green counts up to 255 and blue takes the carry, so 300 gives green 44 and blue 64. Colours
    // stay distinct up to n = 1023.
    image.fill(qRgb(255, n % 256, (n / 256) * 64));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}

} // namespace

QByteArray one_paragraph_rtf(Varying varying, int runs) {
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}";
    if (varying == Varying::font) {
        for (int k = 1; k <= runs; ++k)
            rtf += "{\\f" + number(k) + " Face" + number(k) + ";}";
    }
    rtf += "}";
    if (varying == Varying::colour) {
        // The lone semicolon is entry 0, the automatic colour, so that \cf1 selects the first
        // colour listed.
        rtf += "{\\colortbl;";
        for (int k = 1; k <= runs; ++k)
            rtf += "\\red255\\green" + number(k % 256) + "\\blue" + number((k / 256) * 64) + ";";
        rtf += "}";
    }
    rtf += "\n";
    // Braces end each format with its run, and the space after a control word only delimits it,
    // leaving "x" as the text.
    for (int k = 1; k <= runs; ++k) {
        switch (varying) {
        case Varying::colour:
            rtf += "{\\cf" + number(k) + " x}";
            break;
        case Varying::font_size:
            // \fs counts half points: run 1 has 8, which is 4 points, and run 300 has 307.
            rtf += "{\\fs" + number(7 + k) + " x}";
            break;
        case Varying::font:
            rtf += "{\\f" + number(k) + " x}";
            break;
        case Varying::picture:
            rtf += "{\\pict\\pngblip\\picw2\\pich2 " + pictureHex(k) + "}";
            break;
        }
    }
    return rtf + "\\par\n}";
}

QByteArray paragraphs_of_own_size_rtf(int paragraphs) {
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n";
    for (int k = 1; k <= paragraphs; ++k)
        rtf += "\\fs" + number(7 + k) + " x\\par\n";
    return rtf + "}";
}

bool save_as(const QByteArray& rtf, const QString& path) {
    QTemporaryDir dir;
    const QString source = QDir(dir.path()).filePath(QStringLiteral("source.rtf"));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size())
        return false;
    // Closing writes out the buffered bytes before load opens the file by its path. The folder and
    // the source in it go when the function returns.
    file.close();
    QTextDocument document;
    return rich_text_file::load(source, document) == rich_text_file::LoadResult::loaded &&
           rich_text_file::save(path, document);
}

std::vector<Case> one_paragraph_cases() {
    std::vector<Case> cases;
    for (int runs : {48, 300}) {
        cases.push_back({"colours", Varying::colour, runs});
        cases.push_back({"font sizes", Varying::font_size, runs});
        cases.push_back({"fonts", Varying::font, runs});
        cases.push_back({"pictures", Varying::picture, runs});
    }
    return cases;
}

} // namespace many_formats_documents
