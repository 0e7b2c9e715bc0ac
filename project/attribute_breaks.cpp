#include "project/attribute_breaks.h"

#include <cstring>

namespace {

bool startsWithAt(const QByteArray& data, qsizetype at, const char* prefix) {
    const qsizetype len = qsizetype(std::strlen(prefix));
    return at + len <= data.size() && std::memcmp(data.constData() + at, prefix, size_t(len)) == 0;
}

// The position just after `terminator` at or after `from`, or the end of the data.
qsizetype skipPast(const QByteArray& data, qsizetype from, const char* terminator) {
    const qsizetype found = data.indexOf(terminator, from);
    return found < 0 ? data.size() : found + qsizetype(std::strlen(terminator));
}

bool isUtf16(const QByteArray& data) {
    return data.size() >= 2 && ((uchar(data[0]) == 0xFF && uchar(data[1]) == 0xFE) ||
                                (uchar(data[0]) == 0xFE && uchar(data[1]) == 0xFF));
}

const char* referenceFor(char c) {
    switch (c) {
    case '\r':
        return "&#13;";
    case '\n':
        return "&#10;";
    case '\t':
        return "&#9;";
    default:
        return nullptr;
    }
}

// The position after the start tag beginning at `at` (on its '<').  Breaks inside its quoted
// values are written as references into `out`, which holds the data up to `copied` and
// is left alone while the data needs no reference.
qsizetype escapeStartTag(const QByteArray& data, qsizetype at, QByteArray& out, qsizetype& copied) {
    const char* bytes = data.constData();
    char quote = 0;
    for (qsizetype i = at; i < data.size(); ++i) {
        const char c = bytes[i];
        if (quote) {
            if (c == quote) {
                quote = 0;
            } else if (const char* ref = referenceFor(c)) {
                if (copied == 0)
                    out.reserve(data.size() + data.size() / 8);
                out.append(bytes + copied, i - copied);
                out.append(ref);
                copied = i + 1;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return data.size();
}

} // namespace

QByteArray keep_attribute_breaks(const QByteArray& xml) {
    if (isUtf16(xml) || (!xml.contains('\r') && !xml.contains('\n') && !xml.contains('\t')))
        return xml;
    // Most files hold no break inside a value: they come back as they are, without a copy.
    QByteArray out;
    qsizetype copied = 0;
    qsizetype i = 0;
    while (i < xml.size()) {
        const qsizetype lt = xml.indexOf('<', i);
        if (lt < 0)
            break;
        if (startsWithAt(xml, lt, "<!--"))
            i = skipPast(xml, lt + 4, "-->");
        else if (startsWithAt(xml, lt, "<![CDATA["))
            i = skipPast(xml, lt + 9, "]]>");
        else if (startsWithAt(xml, lt, "<?"))
            i = skipPast(xml, lt + 2, "?>");
        else if (startsWithAt(xml, lt, "<!"))
            i = skipPast(xml, lt + 2, ">");
        else
            i = escapeStartTag(xml, lt, out, copied);
    }
    if (copied == 0)
        return xml;
    out.append(xml.constData() + copied, xml.size() - copied);
    return out;
}
