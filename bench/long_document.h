#pragma once

// A long rich-text document for the benchmarks: paragraphs of four runs in mixed fonts,
// sizes, weights and colours, some centred.  `seed` shifts the formats so that documents
// built with different seeds are laid out differently.

#include <QColor>
#include <QTextCursor>
#include <QTextDocument>

inline void write_long_document(QTextDocument& document, int paragraphs, int seed = 0) {
    QTextCursor cursor(&document);
    const QColor colours[] = {Qt::red, Qt::green, Qt::yellow, Qt::blue, Qt::cyan, Qt::white};
    const QString families[] = {QStringLiteral("宋体"), QStringLiteral("Tahoma")};
    for (int paragraph = 0; paragraph < paragraphs; ++paragraph) {
        QTextBlockFormat block;
        block.setAlignment((seed + paragraph) % 3 == 0 ? Qt::AlignHCenter : Qt::AlignLeft);
        if (paragraph > 0)
            cursor.insertBlock(block);
        else
            cursor.setBlockFormat(block);
        for (int run = 0; run < 4; ++run) {
            const int n = seed + paragraph + run;
            QTextCharFormat format;
            format.setFontFamilies(QStringList{families[n % 2]});
            format.setFontPointSize(9 + n % 4 * 3);
            format.setForeground(colours[(seed + paragraph * 4 + run) % 6]);
            format.setFontWeight(run == 1 ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run == 2);
            cursor.insertText(
                QStringLiteral("显示屏节目 LED sign text %1.%2 ").arg(paragraph).arg(run), format);
        }
    }
}
