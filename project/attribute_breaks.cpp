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

// Copies a start tag beginning at `at` (on its '<'), escaping breaks inside quoted values;
// returns the position after the tag.
qsizetype copyStartTag(const QByteArray& data, qsizetype at, QByteArray& out) {
    char quote = 0;
    qsizetype i = at;
    for (; i < data.size(); ++i) {
        const char c = data[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else if (const char* ref = referenceFor(c)) {
                out += ref;
                continue;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            out += c;
            return i + 1;
        }
        out += c;
    }
    return i;
}

} // namespace

QByteArray keep_attribute_breaks(const QByteArray& xml) {
    if (isUtf16(xml) || (!xml.contains('\r') && !xml.contains('\n') && !xml.contains('\t')))
        return xml;
    QByteArray out;
    out.reserve(xml.size() + xml.size() / 8);
    qsizetype i = 0;
    while (i < xml.size()) {
        const qsizetype lt = xml.indexOf('<', i);
        if (lt < 0) {
            out.append(xml.constData() + i, xml.size() - i);
            break;
        }
        out.append(xml.constData() + i, lt - i);
        qsizetype end;
        if (startsWithAt(xml, lt, "<!--"))
            end = skipPast(xml, lt + 4, "-->");
        else if (startsWithAt(xml, lt, "<![CDATA["))
            end = skipPast(xml, lt + 9, "]]>");
        else if (startsWithAt(xml, lt, "<?"))
            end = skipPast(xml, lt + 2, "?>");
        else if (startsWithAt(xml, lt, "<!"))
            end = skipPast(xml, lt + 2, ">");
        else {
            i = copyStartTag(xml, lt, out);
            continue;
        }
        out.append(xml.constData() + lt, end - lt);
        i = end;
    }
    return out;
}
