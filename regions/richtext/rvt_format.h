#pragma once

#include "regions/richtext/document_pictures.h"

#include <QByteArray>
#include <QTextDocument>

// The native document format (".rvt"): a QTextDocument kept whole, with every property of
// its formats, its tables and its pictures.
//
// Numbers are big-endian; u8/u16/u32 unsigned, i64 signed, f64 an IEEE double.
//   file     = "LEDRVT\r\n" (8 bytes), u16 version (1), content, pictures; nothing follows
//   content  = item* 'Z'
//   item     = 'P' format(block) format(block's character format) u32 n fragment{n}
//            | 'T' u32 rows u32 columns format(table) u32 n cell{n}
//   fragment = format(character) text        (a picture is U+FFFC with an image format)
//   cell     = u32 row u32 column u32 rowSpan u32 columnSpan format(cell) content
//   format   = u32 type u32 n property{n}
//   property = u32 id, u8 tag, value by tag: 1 bool (u8), 2 integer (i64), 3 f64,
//              4 text, 5 text list (u32 n, text{n}), 6 brush (u8 style, u32 ARGB),
//              7 colour (u32 ARGB), 8 length (u8 type, f64), 9 length list (u32 n, length{n})
//   text     = u32 n, n bytes UTF-8
//   pictures = u32 n, n × (text name, u32 m, m bytes PNG)
// A reader refuses another signature, a newer version, an unknown tag, a count or length
// that passes the end of the file and tables nested deeper than 8.  It holds lengths and
// tables to what a sign can show (document_bounds): tables nested deeper than
// document_bounds::max_table_depth are read as their cells' paragraphs.  A picture that does
// not decode as PNG within the pixels left for the document's pictures is left out, and a
// picture name the file does not carry shows nothing (document_pictures).
namespace rvt_format {

constexpr quint16 current_version = 1;

QByteArray write(const QTextDocument& document);

// Replaces the contents of `document`; false (document cleared) when `bytes` is not a
// well-formed document of this format.
bool read(const QByteArray& bytes, QTextDocument& document);
// The same; `tablesCut` tells whether rows or columns of tables were left out or tables
// nested too deep were read as paragraphs.
bool read(const QByteArray& bytes, QTextDocument& document, bool& tablesCut);
// The same; `fontsCut` tells whether text of font families past the bound was given the
// default font (document_fonts::FamilyBudget).
bool read(const QByteArray& bytes, QTextDocument& document, bool& tablesCut, bool& fontsCut);
// The same; `pictures` tells the pictures left out and the names shown as nothing.
bool read(const QByteArray& bytes, QTextDocument& document, bool& tablesCut, bool& fontsCut,
          document_pictures::LeftOut& pictures);

} // namespace rvt_format
