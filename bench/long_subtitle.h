#pragma once

// A long subtitle for the benchmarks, saved as the subtitle page saves one (RTF): lines of
// four runs in 宋体 and Tahoma at 9 to 24 points, some bold or italic, in the sign's colours,
// Chinese and Latin mixed.

#include "regions/richtext/rich_text_file.h"

#include <QColor>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

inline void write_subtitle_lines(QTextDocument& document, int lines) {
    QTextCursor cursor(&document);
    const QColor colours[] = {Qt::red, Qt::green, Qt::yellow, Qt::blue, Qt::cyan, Qt::white};
    const QString families[] = {QStringLiteral("宋体"), QStringLiteral("Tahoma")};
    for (int line = 0; line < lines; ++line) {
        if (line > 0)
            cursor.insertBlock();
        for (int run = 0; run < 4; ++run) {
            const int n = line + run;
            QTextCharFormat format;
            format.setFontFamilies(QStringList{families[n % 2]});
            format.setFontPointSize(9 + n % 6 * 3);
            format.setForeground(colours[(line * 4 + run) % 6]);
            format.setFontWeight(run == 1 ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run == 2);
            cursor.insertText(
                QStringLiteral("欢迎光临 LED subtitle scrolling text %1.%2 ").arg(line).arg(run),
                format);
        }
    }
}

// Writes a subtitle of about `bytes` bytes to `path` (".rtf"); false when it cannot.
inline bool write_long_subtitle(const QString& path, qint64 bytes) {
    // The size of a line as saved, from a sample of lines.
    constexpr int sample_lines = 50;
    QTextDocument sample;
    write_subtitle_lines(sample, sample_lines);
    if (!rich_text_file::save(path, sample))
        return false;
    const qint64 perLine = std::max<qint64>(1, QFileInfo(path).size() / sample_lines);
    QTextDocument document;
    write_subtitle_lines(document, int(std::max<qint64>(1, bytes / perLine)));
    return rich_text_file::save(path, document);
}

// Writes a subtitle of as many lines as stay within `characters` characters, line breaks
// counted, to `path` (".rtf"); false when it cannot.
inline bool write_subtitle_of_length(const QString& path, int characters) {
    constexpr int sample_lines = 50;
    QTextDocument sample;
    write_subtitle_lines(sample, sample_lines);
    int lines = std::max(1, characters / (sample.characterCount() / sample_lines + 1));
    for (;;) {
        QTextDocument document;
        write_subtitle_lines(document, lines);
        // Later lines carry longer numbers: fewer lines until the text fits.
        if (document.characterCount() - 1 <= characters || lines == 1)
            return rich_text_file::save(path, document);
        lines -= std::max(1, lines / 50);
    }
}
