#pragma once

#include <QByteArray>
#include <QString>

// Text files inserted into documents: in the ANSI code page (GBK), in UTF-16, or found out.
namespace plain_text_file {

// Whether bytes hold UTF-16 text: yes with a byte-order mark or when every other byte is
// zero as in text of mostly Latin letters; maybe when zero bytes stand elsewhere.
enum class Utf16Answer { no, yes, maybe, empty };
Utf16Answer testUtf16(const QByteArray& bytes);

enum class Encoding {
    autodetect, // UTF-16 when the test says yes, else as text_codec::decodeText reads it
    ansi,       // GBK
    utf16,      // little-endian unless a byte-order mark says otherwise
    oem,        // the OEM code page of a Chinese system, which is GBK as well
};

// The text of the file's bytes.  NUL characters are left out, so that the text after one
// is kept.
QString decode(const QByteArray& bytes, Encoding encoding);

} // namespace plain_text_file
