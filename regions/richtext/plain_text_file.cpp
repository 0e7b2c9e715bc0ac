/*
 * Turns the bytes of a text file into a QString, in an encoding that is either given or found out.
 * Zero bytes counted at even and odd offsets tell UTF-16 from other text, and the same counts
 * settle the byte order where no mark does. No state is kept between calls.
 */
#include "regions/richtext/plain_text_file.h"

#include "platform/text_codec.h"

#include <QStringDecoder>

namespace plain_text_file {

namespace {

// Zero bytes at even (big-endian high bytes) and odd (little-endian high bytes) offsets.
struct ZeroBytes {
    qsizetype even = 0, odd = 0;
};

ZeroBytes zeroBytes(const QByteArray& bytes) {
    ZeroBytes zeros;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == 0)
            ++(i % 2 ? zeros.odd : zeros.even);
    return zeros;
}

// A byte-order mark decides first. Without one, the side with more zeros holds the high bytes, and
// a tie, as in text without any zero byte, is read as little-endian.
bool bigEndian(const QByteArray& bytes) {
    if (bytes.startsWith("\xFE\xFF"))
        return true;
    if (bytes.startsWith("\xFF\xFE"))
        return false;
    const ZeroBytes zeros = zeroBytes(bytes);
    return zeros.even > zeros.odd;
}

QString decodeUtf16(const QByteArray& bytes) {
    const bool big = bigEndian(bytes);
    const bool marked = bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xFF\xFE");
    QStringDecoder decoder(big ? QStringConverter::Utf16BE : QStringConverter::Utf16LE);
    return decoder.decode(marked ? bytes.mid(2) : bytes);
}

} // namespace

Utf16Answer testUtf16(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return Utf16Answer::empty;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return Utf16Answer::yes;
    const ZeroBytes zeros = zeroBytes(bytes);
    if (zeros.even == 0 && zeros.odd == 0)
        return Utf16Answer::no;
    // For "Hi" stored as 48 00 69 00, units is 2, zeros.odd 2 and zeros.even 0, so 4 >= 2 gives
    // yes. A single zero on the other side, or an odd byte count, turns that into maybe.
    const qsizetype units = bytes.size() / 2;
    const bool even = bytes.size() % 2 == 0;
    // Latin text in UTF-16 has a zero in (nearly) every unit, all on one side.
    if (even && ((zeros.odd * 2 >= units && zeros.even == 0) ||
                 (zeros.even * 2 >= units && zeros.odd == 0)))
        return Utf16Answer::yes;
    return Utf16Answer::maybe;
}

QString decode(const QByteArray& bytes, Encoding encoding) {
    QString text;
    switch (encoding) {
    // Only a yes is decoded as UTF-16 here: maybe goes to decodeText just as no and empty do.
    case Encoding::autodetect:
        text = testUtf16(bytes) == Utf16Answer::yes ? decodeUtf16(bytes)
                                                    : text_codec::decodeText(bytes);
        break;
    case Encoding::ansi:
    case Encoding::oem:
        text = text_codec::fromAnsi(bytes);
        break;
    case Encoding::utf16:
        text = decodeUtf16(bytes);
        break;
    }
    text.remove(QChar(0));
    return text;
}

} // namespace plain_text_file
