#pragma once

#include "regions/richtext/document_pictures.h"
#include "regions/richtext/rtf_content.h"

#include <QByteArray>
#include <QTextDocument>

// Reads RTF: font and colour tables, character formats (\f \fs \cf \cb \highlight \b \i
// \ul), paragraph formats (\ql \qc \qr \qj \sl \slmult \sb \sa \li \ri \fi), \par and
// \line, text as bytes in the GBK code page (\'hh and plain bytes) or as \uN with its \ucN
// fallback skipped, tables (\trowd, \cellx, \cell, \row, borders, padding, spacing, widths,
// backgrounds, vertical alignment, merged cells) and pictures (\pict with \pngblip or
// \jpegblip, hex or \bin data).  Other destinations are skipped.  A paragraph's bottom
// border (\brdrb) makes it a separator line.  Lengths and tables are held to what a sign can
// show (document_bounds).  Text that names no font (\f) is in the font \deff names.
class RtfReader {
public:
    // Replaces the contents of `document`.  False, with the document cleared, when the bytes
    // do not begin with "{\rtf" or the nesting runs away.
    bool read(const QByteArray& bytes, QTextDocument& document);

    // Whether the last read left rows or columns of tables out.
    bool tablesCut() const { return m_tablesCut; }
    // Whether the last read gave text of font families past the bound the default font
    // (document_fonts::FamilyBudget).
    bool fontsCut() const { return m_fontsCut; }
    // The pictures the last read left out: those that do not decode as the PNG or JPEG they
    // say they are within the pixels left for the document's pictures
    // (document_pictures::PixelBudget), each named by its place among the file's pictures.
    const document_pictures::LeftOut& picturesLeftOut() const { return m_picturesLeftOut; }

private:
    bool m_tablesCut = false;
    bool m_fontsCut = false;
    document_pictures::LeftOut m_picturesLeftOut;
};
