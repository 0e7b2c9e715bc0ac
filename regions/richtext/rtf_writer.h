#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QTextDocument>

class QTextBlock;
class QTextFrame;
class QTextTable;
class QTextBlockFormat;
class QTextCharFormat;

// Writes a document as RTF that the reader reads back to the same document: a font table
// (names in GBK), a colour table, each run in its own group with only the character
// properties the document sets, paragraph properties after \pard\plain (an empty
// paragraph also with its own character format, which sets its height), text as GBK \'hh
// bytes or \uN where GBK has no code, separator lines as bottom borders (\brdrb), tables
// row by row with their merged cells, pictures as PNG (\pngblip) in hex.  Tables inside table
// cells are left out.  Text without a font of its own relies on \deff: the document's
// default font, or a number without an entry when the document names no default font.
class RtfWriter {
public:
    RtfWriter();
    QByteArray write(const QTextDocument& document);

private:
    void collectTables(const QTextFrame* frame);
    // `written`: the format is written in the text, and so relies on \deff without a font.
    void collectFormat(const QTextCharFormat& format, bool written);
    void collectDefaultFont();
    int fontIndex(const QString& family);
    int colourIndex(const QColor& colour);
    void writeHeader();
    void writeFrame(const QTextFrame* frame, bool& pendingParagraph);
    void writeBlock(const QTextBlock& block, bool inTable);
    void writeSeparator(const QTextBlockFormat& format);
    void writeCharacterFormat(const QTextCharFormat& format);
    void writePicture(const QTextCharFormat& format);
    void writeText(const QString& text);
    void writeTable(const QTextTable* table);
    void writeRowDefinition(const QTextTable* table, int row);
    void writeNumberWord(const char* word, long long value);

    const QTextDocument* m_document = nullptr;
    QByteArray m_out;
    QStringList m_fonts;
    bool m_textWithoutFont = false;
    int m_defaultFont = -1; // the entry of the document's default font, when it names one
    QList<QColor> m_colours;
    QStringEncoder m_encoder;
    QStringDecoder m_decoder;
};
