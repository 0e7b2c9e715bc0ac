/*
 * Turns a QTextDocument into RTF bytes in two passes over the same document. The first pass fills
 * the font and colour lists from the blocks, tables and cells, because RTF puts those tables ahead
 * of the text that refers to them by number. The header is then written from the lists, and the
 * second pass walks the frames, writing paragraphs and table rows that look their numbers up
 * again. All output is appended to one byte buffer, so the order of calls is the order in the
 * file. A font or colour first met after the header is out would get a number without an entry, so
 * whatever the second pass writes must be collected in the first.
 */
#include "regions/richtext/rtf_writer.h"

#include "regions/richtext/document_editing.h"
#include "regions/richtext/document_fonts.h"
#include "regions/richtext/document_pictures.h"
#include "regions/richtext/held_formats.h"
#include "regions/richtext/long_word_breaks.h"
#include "regions/richtext/table_cell_height.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <QtMath>

namespace {

// An inch is 1440 twips and 96 pixels, hence 15 twips to a pixel.
constexpr int twips_per_pixel = 15;
constexpr int reference_table_width = 600; // pixels, for \cellx of tables without fixed widths
// Hex digits to a line. The number must stay even so that no byte is split over two lines.
constexpr int picture_hex_line = 128;

// The first name of the family list wins over the single family property. An empty result means
// the format names no font, and the text then relies on \deff.
QString familyOf(const QTextCharFormat& format) {
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        return families.first();
    return format.hasProperty(QTextFormat::FontFamily)
               ? format.stringProperty(QTextFormat::FontFamily)
               : QString();
}

// A property set to a brush that paints nothing counts as unset, so it neither takes a colour
// entry nor writes a colour word. Collecting and writing both ask here, which keeps them in step.
bool hasBrush(const QTextFormat& format, int property) {
    return format.hasProperty(property) && format.brushProperty(property).style() != Qt::NoBrush;
}

// Rounds to whole twips, as RTF numbers are integers: 1.5 pixels are 22.5 twips and become 23.
long long twips(double pixels) {
    return qRound64(pixels * twips_per_pixel);
}

} // namespace

// Stateless, because writeText converts one character at a time and tests each by itself: nothing
// may carry over from one call to the next.
RtfWriter::RtfWriter()
    : m_encoder("GBK", QStringConverter::Flag::Stateless),
      m_decoder("GBK", QStringConverter::Flag::Stateless) {}

// Everything kept from an earlier write is reset first, so one writer can serve several documents
// in turn. The document must stay alive for the whole call, since its default font and pictures
// are fetched through m_document.
QByteArray RtfWriter::write(const QTextDocument& document) {
    m_document = &document;
    m_out.clear();
    m_fonts.clear();
    m_colours.clear();
    m_textWithoutFont = false;
    m_defaultFont = -1;
    // This walk also visits the paragraphs inside table cells, so collectTables is left with only
    // the colours of the tables and cells themselves.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // An empty paragraph writes its mark's format too: its font must be in the table.
        // The mark of any other paragraph is not written: the text does not rely on it.
        collectFormat(block.charFormat(), block.length() <= 1);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            collectFormat(it.fragment().charFormat(), true);
        // writeSeparator looks this colour up after the colour table is written, so it needs its
        // entry now.
        if (const QColor rule = document_editing::separatorColour(block.blockFormat());
            rule.isValid())
            colourIndex(rule);
    }
    collectTables(document.rootFrame());
    writeHeader();
    bool pendingParagraph = false;
    writeFrame(document.rootFrame(), pendingParagraph);
    m_out.append("}");
    return m_out;
}

// Goes down into every child frame, table or not, so a table inside a plain frame is found as
// well.
void RtfWriter::collectTables(const QTextFrame* frame) {
    for (const QTextFrame* child : frame->childFrames()) {
        if (const auto* table = qobject_cast<const QTextTable*>(child)) {
            const QTextTableFormat format = table->format();
            if (hasBrush(format, QTextFormat::FrameBorderBrush))
                colourIndex(format.borderBrush().color());
            if (hasBrush(format, QTextFormat::BackgroundBrush))
                colourIndex(format.background().color());
            for (int r = 0; r < table->rows(); ++r) {
                for (int c = 0; c < table->columns(); ++c) {
                    // A merged cell is returned for each position it covers. Its colour is then
                    // asked for several times, but colourIndex adds it once.
                    const QTextCharFormat cell = table->cellAt(r, c).format();
                    if (hasBrush(cell, QTextFormat::BackgroundBrush))
                        colourIndex(cell.background().color());
                }
            }
        }
        collectTables(child);
    }
}

// Works on the same savedFormat that writeCharacterFormat uses, so both see the same family and
// colours. With `written` false a named font still gets an entry, but a missing one does not bring
// in the default font.
void RtfWriter::collectFormat(const QTextCharFormat& shown, bool written) {
    const QTextCharFormat format = document_fonts::savedFormat(shown);
    const QString family = familyOf(format);
    if (!family.isEmpty())
        fontIndex(family);
    else if (written)
        collectDefaultFont();
    if (hasBrush(format, QTextFormat::ForegroundBrush))
        colourIndex(format.foreground().color());
    if (hasBrush(format, QTextFormat::BackgroundBrush))
        colourIndex(format.background().color());
}

// Text without a font of its own is in the document's default font: a reader finds it only
// through \deff, so it takes its entry where the text first needs it.  A document that names
// no default font leaves the text without a font: a reader's own default then applies.
void RtfWriter::collectDefaultFont() {
    // The flag stays set even when no default font is found. writeHeader tells that case by
    // m_defaultFont still being -1.
    if (m_textWithoutFont)
        return;
    m_textWithoutFont = true;
    const QFont font = m_document->defaultFont();
    // A QFont reports a family even when nobody set one. The resolve mask shows whether the
    // document really names it; without this test the application's own font would be written as
    // the document's.
    if ((font.resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved)) &&
        !font.family().isEmpty())
        m_defaultFont = fontIndex(font.family());
}

// The number is the place in the list. Entries are only appended during a write, so numbers
// already handed out stay valid. Names are compared exactly, case included.
int RtfWriter::fontIndex(const QString& family) {
    qsizetype index = m_fonts.indexOf(family);
    if (index < 0) {
        m_fonts.append(family);
        index = m_fonts.size() - 1;
    }
    return static_cast<int>(index);
}

// Entry 0 of the colour table is the automatic colour, so document colours count from 1.
int RtfWriter::colourIndex(const QColor& colour) {
    // Colours are compared without their alpha, as the colour table holds only red, green and
    // blue: a half-transparent red and a solid red share one entry.
    const QColor opaque = colour.toRgb();
    for (qsizetype i = 0; i < m_colours.size(); ++i) {
        if (m_colours[i].rgb() == opaque.rgb())
            return static_cast<int>(i + 1);
    }
    m_colours.append(opaque);
    return static_cast<int>(m_colours.size());
}

// `word` comes without its backslash, and no delimiter follows the number. The caller must go on
// with a backslash, a brace, a space or another character that cannot be read as part of the
// number.
void RtfWriter::writeNumberWord(const char* word, long long value) {
    m_out.append('\\').append(word).append(QByteArray::number(value));
}

// Needs the finished font and colour lists. When text relies on a default font the document does
// not name, \deff takes the first number past the list: with three fonts, numbered 0 to 2, it is
// \deff3.
void RtfWriter::writeHeader() {
    // Code page 936 is GBK, the encoding writeText uses for its \'hh bytes; the two must change
    // together.
    m_out.append("{\\rtf1\\ansi\\ansicpg936");
    // Without text that relies on it, \deff names the first entry, as readers expect.
    if (!m_textWithoutFont)
        writeNumberWord("deff", 0);
    else
        writeNumberWord("deff", m_defaultFont >= 0 ? m_defaultFont : m_fonts.size());
    m_out.append("{\\fonttbl");
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        m_out.append("{");
        writeNumberWord("f", i);
        m_out.append("\\fnil\\fcharset134 ");
        // Names go through writeText, so one in Chinese is escaped as GBK bytes just like the body
        // text.
        writeText(m_fonts[i]);
        m_out.append(";}");
    }
    // The semicolon right after \colortbl closes the empty entry 0, which makes the first
    // collected colour number 1, as colourIndex counts.
    m_out.append("}{\\colortbl;");
    for (const QColor& colour : m_colours) {
        writeNumberWord("red", colour.red());
        writeNumberWord("green", colour.green());
        writeNumberWord("blue", colour.blue());
        m_out.append(";");
    }
    m_out.append("}\\uc1\n");
}

// Frames that are not tables are written as their contents.  `pendingParagraph`: the last
// thing written is a paragraph that still needs its \par.
void RtfWriter::writeFrame(const QTextFrame* frame, bool& pendingParagraph) {
    // \par is written before the next item rather than after each paragraph, so the last one gets
    // none and no empty paragraph appears at the end: three paragraphs give two \par. A nested
    // frame shares the flag, so the count runs on across its edges.
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* child = it.currentFrame()) {
            const auto* table = qobject_cast<const QTextTable*>(child);
            if (!table) {
                writeFrame(child, pendingParagraph);
                continue;
            }
            // Without this \par the paragraph's text would run into the first cell of the table.
            // The table closes itself with \row, so nothing is pending after it.
            if (pendingParagraph)
                m_out.append("\\par\n");
            pendingParagraph = false;
            writeTable(table);
        } else if (it.currentBlock().isValid()) {
            if (pendingParagraph)
                m_out.append("\\par\n");
            writeBlock(it.currentBlock(), false);
            pendingParagraph = true;
        }
    }
}

// \pard\plain drops what the previous paragraph set, so only the properties this one has need
// writing. The closing \par or \cell is left to the caller.
void RtfWriter::writeBlock(const QTextBlock& block, bool inTable) {
    const QTextBlockFormat format = held_formats::saved(block.blockFormat());
    m_out.append("\\pard\\plain");
    if (inTable)
        m_out.append("\\intbl");
    if (format.hasProperty(QTextFormat::BlockAlignment)) {
        const Qt::Alignment alignment = format.alignment();
        if (alignment & Qt::AlignHCenter)
            m_out.append("\\qc");
        else if (alignment & Qt::AlignRight)
            m_out.append("\\qr");
        else if (alignment & Qt::AlignJustify)
            m_out.append("\\qj");
        else
            m_out.append("\\ql");
    }
    // Proportional heights count in 240ths of a line with \slmult1: 150 percent is \sl360.
    // Otherwise \sl is in twips, and its sign tells the kind: a fixed 20 pixels is \sl-300,
    // exactly that high, and a minimum of 20 pixels is \sl300, at least that high. Other kinds
    // write nothing.
    if (format.hasProperty(QTextFormat::LineHeightType)) {
        switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            writeNumberWord("sl", qRound64(format.lineHeight() * 240.0 / 100.0));
            m_out.append("\\slmult1");
            break;
        case QTextBlockFormat::FixedHeight:
            writeNumberWord("sl", -twips(format.lineHeight()));
            m_out.append("\\slmult0");
            break;
        case QTextBlockFormat::MinimumHeight:
            writeNumberWord("sl", twips(format.lineHeight()));
            m_out.append("\\slmult0");
            break;
        default:
            break;
        }
    }
    const struct {
        int property;
        const char* word;
    } margins[] = {{QTextFormat::BlockTopMargin, "sb"},
                   {QTextFormat::BlockBottomMargin, "sa"},
                   {QTextFormat::BlockLeftMargin, "li"},
                   {QTextFormat::BlockRightMargin, "ri"},
                   {QTextFormat::TextIndent, "fi"}};
    // A margin set to zero is still written, which keeps it apart from one that is not set.
    for (const auto& margin : margins) {
        if (format.hasProperty(margin.property))
            writeNumberWord(margin.word, twips(format.doubleProperty(margin.property)));
    }
    if (document_editing::isSeparator(block))
        writeSeparator(format);
    // This space ends the last control word and is not part of the text.
    m_out.append(' ');
    // The length counts the paragraph's end mark, so 1 means empty. The format is written without
    // braces here: inside a group it would end at the closing brace, before the mark it is meant
    // for.
    if (block.length() <= 1)
        writeCharacterFormat(block.charFormat()); // an empty line is as high as its mark
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat charFormat = fragment.charFormat();
        // The group ends the run's properties with it, so the next run starts from \plain and
        // nothing has to be switched off.
        m_out.append('{');
        writeCharacterFormat(charFormat);
        if (charFormat.isImageFormat())
            writePicture(charFormat);
        else
            writeText(long_word_breaks::savedText(fragment));
        m_out.append('}');
    }
}

// A separator line is the paragraph's bottom border: one pixel, solid, in the line's colour.
void RtfWriter::writeSeparator(const QTextBlockFormat& format) {
    m_out.append("\\brdrb\\brdrs");
    writeNumberWord("brdrw", twips_per_pixel);
    if (const QColor rule = document_editing::separatorColour(format); rule.isValid())
        writeNumberWord("brdrcf", colourIndex(rule));
}

void RtfWriter::writeCharacterFormat(const QTextCharFormat& shown) {
    const QTextCharFormat format = document_fonts::savedFormat(shown);
    // Remembered to tell whether a control word was written. Only then is the closing space a
    // delimiter; with no word before it, it would be read as a space in the text.
    const qsizetype start = m_out.size();
    const QString family = familyOf(format);
    if (!family.isEmpty())
        writeNumberWord("f", fontIndex(family));
    // \fs counts half points: 10.5 points are \fs21. Pixel sizes are taken at 96 to the inch, so
    // 16 pixels are 12 points and \fs24.
    if (format.hasProperty(QTextFormat::FontPointSize))
        writeNumberWord("fs", qRound64(format.fontPointSize() * 2));
    else if (format.hasProperty(QTextFormat::FontPixelSize))
        writeNumberWord("fs",
                        qRound64(format.intProperty(QTextFormat::FontPixelSize) * 72.0 * 2 / 96.0));
    if (hasBrush(format, QTextFormat::ForegroundBrush))
        writeNumberWord("cf", colourIndex(format.foreground().color()));
    if (hasBrush(format, QTextFormat::BackgroundBrush))
        writeNumberWord("highlight", colourIndex(format.background().color()));
    // RTF's \b is on or off, so weights from DemiBold up become bold and lighter ones, such as
    // Medium, become \b0.
    if (format.hasProperty(QTextFormat::FontWeight))
        m_out.append(format.fontWeight() >= QFont::DemiBold ? "\\b" : "\\b0");
    if (format.hasProperty(QTextFormat::FontItalic))
        m_out.append(format.fontItalic() ? "\\i" : "\\i0");
    if (format.hasProperty(QTextFormat::FontUnderline) ||
        format.hasProperty(QTextFormat::TextUnderlineStyle))
        m_out.append(format.fontUnderline() ? "\\ul" : "\\ulnone");
    if (m_out.size() > start)
        m_out.append(' ');
}

void RtfWriter::writePicture(const QTextCharFormat& format) {
    const QTextImageFormat imageFormat = format.toImageFormat();
    const QImage image = document_pictures::image(*m_document, imageFormat.name());
    // A picture that cannot be had leaves its run's group without content instead of an empty
    // \pict.
    if (image.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // \picw and \pich give the size of the image itself, the goal words the size it is shown at in
    // twips, written only if both sides are set. An image of 200 by 100 shown at 100 by 50 has
    // \picw200\pich100\picwgoal1500\pichgoal750.
    m_out.append("{\\pict\\pngblip");
    writeNumberWord("picw", image.width());
    writeNumberWord("pich", image.height());
    if (imageFormat.hasProperty(QTextFormat::ImageWidth) &&
        imageFormat.hasProperty(QTextFormat::ImageHeight)) {
        writeNumberWord("picwgoal", twips(imageFormat.width()));
        writeNumberWord("pichgoal", twips(imageFormat.height()));
    }
    const QByteArray hex = png.toHex();
    // The line break before the first piece also ends the last control word, so the hex digits are
    // not taken for part of its number.
    for (qsizetype i = 0; i < hex.size(); i += picture_hex_line)
        m_out.append('\n').append(hex.mid(i, picture_hex_line));
    m_out.append('}');
}

// Goes through the UTF-16 units one by one, and the order of the tests matters: line separators,
// tabs and no-break spaces need their own words before the later branches drop control characters
// or encode the rest.
void RtfWriter::writeText(const QString& text) {
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        if (unit == '\\' || unit == '{' || unit == '}') {
            m_out.append('\\').append(static_cast<char>(unit));
        } else if (unit >= 0x20 && unit < 0x7F) {
            m_out.append(static_cast<char>(unit));
        } else if (unit == QChar::LineSeparator) {
            // The space belongs to the control word; without it a following letter would be read
            // as part of the word's name.
            m_out.append("\\line ");
        } else if (unit == '\t') {
            m_out.append("\\tab ");
        } else if (unit == 0x00A0) {
            m_out.append("\\~");
        } else if (unit < 0x20 || unit == QChar::ObjectReplacementCharacter) {
            continue;
        } else {
            // A character goes out as bytes only if GBK gives it back unchanged: U+4E2D becomes
            // \'d6\'d0. Surrogates skip this test, since half a pair is no character by itself.
            const QByteArray ansi = m_encoder.encode(QString(ch));
            if (!ch.isSurrogate() && m_decoder.decode(ansi) == QString(ch)) {
                for (const char byte : ansi)
                    m_out.append("\\'").append(
                        QByteArray::number(static_cast<uchar>(byte), 16).rightJustified(2, '0'));
            } else {
                writeNumberWord("u", static_cast<int16_t>(unit));
                m_out.append('?');
            }
        }
    }
}

// Each grid position writes one \cell, covered ones too, so a row has as many \cell as
// writeRowDefinition gives it \cellx. A mismatch would shift the cells that follow.
void RtfWriter::writeTable(const QTextTable* table) {
    for (int r = 0; r < table->rows(); ++r) {
        writeRowDefinition(table, r);
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // cellAt returns the merged cell for every position it covers, so only its top left
            // position matches and the content is written once.
            if (cell.row() == r && cell.column() == c) {
                bool first = true;
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    if (!it.currentBlock().isValid())
                        continue; // tables inside cells are not kept
                    // \par stands only between the paragraphs of a cell; \cell ends the last one.
                    if (!first)
                        m_out.append("\\par\n");
                    writeBlock(it.currentBlock(), true);
                    first = false;
                }
            } else {
                m_out.append("\\pard\\intbl ");
            }
            m_out.append("\\cell\n");
        }
        m_out.append("\\row\n");
    }
    // Clears \intbl, so what follows is no longer counted as part of the table.
    m_out.append("\\pard\n");
}

// Words for the whole row come first, then each column's words, closed by its \cellx. The
// definition is repeated for every row, as RTF has no table-wide one.
void RtfWriter::writeRowDefinition(const QTextTable* table, int row) {
    const QTextTableFormat format = held_formats::saved(table->format());
    m_out.append("\\trowd");
    writeNumberWord("trgaph", twips(format.cellPadding()));
    // The word ending in f names the unit of its partner, 3 being twips: a padding of 4 pixels
    // gives \trpaddl60\trpaddfl3 for the left side.
    for (const char* side : {"l", "t", "r", "b"}) {
        writeNumberWord(QByteArray("trpadd").append(side).constData(), twips(format.cellPadding()));
        writeNumberWord(QByteArray("trpaddf").append(side).constData(), 3);
    }
    writeNumberWord("trspdl", twips(qMax(0.0, format.cellSpacing())));
    writeNumberWord("trspdfl", 3);
    if (format.alignment() & Qt::AlignHCenter)
        m_out.append("\\trqc");
    else if (format.alignment() & Qt::AlignRight)
        m_out.append("\\trqr");
    // Built once and repeated for the four sides, since the table format has a single border.
    // Styles without a case of their own, such as double or groove, become solid lines.
    QByteArray border;
    switch (format.borderStyle()) {
    case QTextFrameFormat::BorderStyle_None:
        border = "\\brdrnone";
        break;
    case QTextFrameFormat::BorderStyle_Dashed:
        border = "\\brdrdash";
        break;
    case QTextFrameFormat::BorderStyle_Dotted:
        border = "\\brdrdot";
        break;
    default:
        border = "\\brdrs";
        break;
    }
    border.append("\\brdrw").append(QByteArray::number(twips(format.border())));
    if (hasBrush(format, QTextFormat::FrameBorderBrush))
        border.append("\\brdrcf")
            .append(QByteArray::number(colourIndex(format.borderBrush().color())));
    for (const char* side : {"\\trbrdrt", "\\trbrdrl", "\\trbrdrb", "\\trbrdrr"})
        m_out.append(side).append(border);
    if (hasBrush(format, QTextFormat::BackgroundBrush))
        writeNumberWord("trcbpat", colourIndex(format.background().color()));
    int height = 0; // the row is as high as its highest cell of one row asks
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(row, c);
        // A cell that spans rows is passed over, because its height belongs to no single row.
        // Cells without the property count as 0, and a row of only such cells gets no \trrh.
        if (cell.row() == row && cell.rowSpan() == 1)
            height =
                qMax(height,
                     held_formats::saved(cell.format()).intProperty(table_cell_height::property));
    }
    if (height > 0)
        writeNumberWord("trrh", twips(height));
    // Unit 2 counts fiftieths of a percent, so a full width is 5000; unit 3 is twips. A variable
    // width writes neither word.
    const QTextLength width = format.width();
    if (width.type() == QTextLength::PercentageLength) {
        writeNumberWord("trftsWidth", 2);
        writeNumberWord("trwWidth", qRound64(width.rawValue() * 50));
    } else if (width.type() == QTextLength::FixedLength) {
        writeNumberWord("trftsWidth", 3);
        writeNumberWord("trwWidth", twips(width.rawValue()));
    }

    const QList<QTextLength> widths = format.columnWidthConstraints();
    const int columns = table->columns();
    long long right = 0;
    for (int c = 0; c < columns; ++c) {
        const QTextTableCell cell = table->cellAt(row, c);
        // The cell found carries the position of its top left corner, so a smaller column or row
        // means this position is covered. For a 2 by 2 merge the upper row gets \clvmgf\clmgf and
        // \clmrg, the lower row \clvmrg\clmgf and \clmrg.
        const bool coveredFromLeft = cell.column() < c;
        const bool coveredFromAbove = cell.row() < row;
        if (coveredFromAbove && !coveredFromLeft)
            m_out.append("\\clvmrg");
        else if (!coveredFromAbove && !coveredFromLeft && cell.rowSpan() > 1)
            m_out.append("\\clvmgf");
        if (coveredFromLeft)
            m_out.append("\\clmrg");
        else if (cell.columnSpan() > 1)
            m_out.append("\\clmgf");
        const QTextCharFormat cellFormat = cell.format();
        // Alignment and background are written only at the merged cell's own position, although
        // covered positions would return the same format.
        if (!coveredFromLeft && !coveredFromAbove &&
            cellFormat.hasProperty(QTextFormat::TextVerticalAlignment)) {
            switch (cellFormat.verticalAlignment()) {
            case QTextCharFormat::AlignTop:
                m_out.append("\\clvertalt");
                break;
            case QTextCharFormat::AlignMiddle:
                m_out.append("\\clvertalc");
                break;
            case QTextCharFormat::AlignBottom:
                m_out.append("\\clvertalb");
                break;
            default:
                break;
            }
        }
        if (!coveredFromLeft && !coveredFromAbove &&
            hasBrush(cellFormat, QTextFormat::BackgroundBrush))
            writeNumberWord("clcbpat", colourIndex(cellFormat.background().color()));
        // Columns past the end of the width list count as variable. They take an equal share of
        // the reference width for \cellx, while \clftsWidth1 marks them as automatic.
        const QTextLength length = c < widths.size() ? widths[c] : QTextLength();
        double pixels = reference_table_width / double(columns);
        if (length.type() == QTextLength::FixedLength) {
            pixels = length.rawValue();
            writeNumberWord("clftsWidth", 3);
            writeNumberWord("clwWidth", twips(pixels));
        } else if (length.type() == QTextLength::PercentageLength) {
            pixels = reference_table_width * length.rawValue() / 100.0;
            writeNumberWord("clftsWidth", 2);
            writeNumberWord("clwWidth", qRound64(length.rawValue() * 50));
        } else {
            writeNumberWord("clftsWidth", 1);
        }
        // \cellx is the right edge of the column from the start of the row, not its width, so
        // widths add up: three columns without widths are 200 pixels each and end at 3000, 6000
        // and 9000.
        right += twips(pixels);
        writeNumberWord("cellx", right);
    }
    m_out.append('\n');
}
