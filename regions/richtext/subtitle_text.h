#pragma once

#include "platform/font_setup.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

#include <deque>

// The format one run of subtitle characters is drawn in.
struct SubtitleStyle {
    QFont font;    // as the document names it: family, point size, bold, italic, underline
    QColor colour; // red where the document gives none
    int fontIndex; // of the drawing font and its metrics, shared by styles of one font
};

// One character of a subtitle with the format it is drawn in.
struct SubtitleCharacter {
    QChar character; // '\r' for a line break
    QFont font;
    QColor colour;
};

// A subtitle document as the sign shows it: its characters in reading order, each in its
// own format, with a line break ('\r') between paragraphs.  Measures characters at 96 dpi in
// the fonts that draw them.
//
// Nothing is taken from the document before it is asked for: a reader walks it a character
// at a time and fonts are made once per format, so that showing the first characters of a
// long text costs what they cost, and walking the whole of it holds no more than the
// document itself.  The document must outlive this object and stay unchanged.
class SubtitleText {
public:
    explicit SubtitleText(const QTextDocument& document);
    SubtitleText(const SubtitleText&) = delete;
    SubtitleText& operator=(const SubtitleText&) = delete;

    int length() const { return m_length; }

    // Walks the characters in reading order; copies walk on their own.
    class Reader {
    public:
        bool atEnd() const { return m_atEnd; }
        int index() const { return m_index; }
        QChar character() const { return m_character; }
        bool lineBreak() const;
        // The character's style; only while not at the end.
        const SubtitleStyle& style() const;
        // Advance width in pixels; a line break has none.  0 at the end.
        int width() const;
        // Line height in pixels of the character's font.  0 at the end.
        int height() const;
        void next();
        // Moves on to character `index` (not back).
        void advanceTo(int index);

    private:
        friend class SubtitleText;
        explicit Reader(const SubtitleText& text);
        void enterFragments();
        void takeCharacter();
        void stopAtEnd();

        const SubtitleText* m_text;
        QTextBlock m_block;
        QTextBlock::iterator m_fragment;
        QString m_fragmentText; // null for a long fragment, read a character at a time
        int m_fragmentPosition = 0;
        int m_fragmentLength = 0;
        int m_offset = 0;
        int m_index = 0;
        int m_style = 0;
        QChar m_character;
        bool m_onBlockBreak = false;
        bool m_atEnd = false;
    };

    // A reader at the first character.
    Reader reader() const { return Reader(*this); }
    // A reader at character `index`.  Asked in order, each call walks on from the last.
    Reader readerAt(int index) const;

    SubtitleCharacter at(int index) const;
    int width(int index) const { return readerAt(index).width(); }
    int height(int index) const { return readerAt(index).height(); }

    // The summed width of the characters after `position` up to and including the next line
    // break, or to the end of the text; -1 starts at the first character.
    int measureTextRun(int position) const;
    // The same from the character `from` stands on; the walk stops once the sum reaches
    // `enough`.
    static int measureTextRun(Reader from, int enough = INT_MAX);

    // The font that draws a style, and the line box its characters take.
    const QFont& drawingFont(const SubtitleStyle& style) const;
    const SignLineBox& lineBox(const SubtitleStyle& style) const;

    // Draws the reader's character with the reference point (the top left corner of its
    // unturned cell) at `reference`, turned by `rotation` (1: 90 degrees clockwise, 2: upside
    // down, 3: 90 degrees counter-clockwise, any other value upright), in `colour`.
    void drawCharacter(QPainter& painter, const Reader& character, QPoint reference, int rotation,
                       const QColor& colour) const;
    void drawCharacter(QPainter& painter, int index, QPoint reference, int rotation,
                       const QColor& colour) const {
        drawCharacter(painter, readerAt(index), reference, rotation, colour);
    }
    // The transform, from a painter without one, under which drawing the character at
    // (0, its line box's ascent) turns and places it as drawCharacter does.
    static QTransform characterTransform(QPoint reference, int rotation);

    // The longest subtitle shown, in characters: a longer text is refused, so that however
    // long a file or a paste, the editor's memory stays bounded (a delivery road holds the
    // packed program of the longest one, some 16 MB, in memory while it checks it).
    static constexpr int max_length = 1 << 19;
    // A file longer than this many bytes cannot hold a subtitle of max_length characters
    // in any format the editor writes, and is refused: no more of it is ever read.
    static constexpr qint64 max_file_bytes = 8 * qint64(max_length);
    // Why a text of `length` characters is refused; empty when it is not.
    static QString lengthRefusal(qint64 length);
    // Why the file at `path`, past max_file_bytes, is refused, naming it.
    static QString tooLongRefusal(const QString& path);

    // Loads a subtitle file: RTF when the file begins with "{\rtf", whatever its extension
    // (the subtitle page saves RTF into ".txt" files too), otherwise text.  False, with the
    // document empty, when the file is missing or cannot be read, its RTF is malformed or its
    // text is longer than max_length; `refusal` then says why a file that is there was
    // refused (too long, not a regular file, not readable), naming the file.
    static bool load(const QString& path, QTextDocument& document, QString* refusal = nullptr);

private:
    struct DrawingFont {
        QFont font;
        QFontMetrics metrics;
        SignLineBox lineBox;
        QHash<char16_t, int> widths;
    };
    // The style of a fragment's characters or of the line break that opens a block, made
    // when its format is first met; -1 for a picture, whose characters are not shown.
    int styleOf(const QTextFragment& fragment) const;
    int styleOf(const QTextBlock& block) const;
    int addStyle(int formatIndex, const QTextCharFormat& format) const;
    int characterWidth(const SubtitleStyle& style, QChar character) const;

    const QTextDocument& m_document;
    int m_length = 0;
    // Made as the readers meet formats; deques keep references to them valid.
    mutable std::deque<SubtitleStyle> m_styles;
    mutable QHash<int, int> m_styleOfFormat;
    mutable std::deque<DrawingFont> m_fonts;
    mutable QHash<QString, int> m_fontOfKey;
    mutable Reader m_last; // where readerAt() walks on from
};
