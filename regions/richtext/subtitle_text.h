#pragma once

#include "regions/render/font_setup.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QTextDocument>

// One character of a subtitle with the format it is drawn in.
struct SubtitleCharacter {
    QChar character; // '\r' for a line break
    QFont font;      // as the document names it: family, point size, bold, italic, underline
    QColor colour;   // red where the document gives none
};

// A subtitle document as the sign shows it: its characters in reading order, each in its
// own format, with a line break ('\r') between paragraphs.  Measures characters at 96 dpi in
// the fonts that draw them.
class SubtitleText {
public:
    explicit SubtitleText(const QTextDocument& document);

    int length() const { return static_cast<int>(m_characters.size()); }
    const SubtitleCharacter& at(int index) const { return m_characters[index]; }

    // Advance width and line height in pixels of character `index`; a line break has no
    // width.
    int width(int index) const;
    int height(int index) const;

    // The summed width of the characters after `position` up to and including the next line
    // break, or to the end of the text; -1 starts at the first character.
    int measureTextRun(int position) const;

    // Draws character `index` with the reference point (the top left corner of its unturned
    // cell) at `reference`, turned by `rotation` (1: 90 degrees clockwise, 2: upside down,
    // 3: 90 degrees counter-clockwise, any other value upright), in `colour`.
    void drawCharacter(QPainter& painter, int index, QPoint reference, int rotation,
                       const QColor& colour) const;

    // Loads a subtitle file: RTF when the file begins with "{\rtf", whatever its extension
    // (the subtitle page saves RTF into ".txt" files too), otherwise text.  False when the
    // file cannot be read or its RTF is malformed.
    static bool load(const QString& path, QTextDocument& document);

private:
    struct Metrics {
        QFont drawingFont;
        QFontMetrics fontMetrics;
        SignLineBox lineBox;
    };
    // The index in m_fonts of the metrics of `font`, added when new.
    int fontIndex(const QFont& font);
    const Metrics& metricsAt(int index) const { return m_fonts[m_fontOfCharacter[index]]; }

    QList<SubtitleCharacter> m_characters;
    QList<int> m_widths;
    QList<int> m_fontOfCharacter;
    QList<Metrics> m_fonts;
    QHash<QString, int> m_fontIndexes;
};
