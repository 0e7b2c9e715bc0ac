/*
 * Assembles documents and pictures byte by byte, so that tests can give them names, sizes and
 * headers an ordinary writer would not produce. Small helpers encode numbers, texts and PNG
 * chunks, and the document and picture builders join their results. The picture bytes can be
 * carried inside a document by rvt_showing_picture or rtf_showing_picture. names_outside instead
 * makes things on the disk that a document may only name, and shows_green tells whether the green
 * picture among them reached a drawn image.
 */
#include "support/picture_documents.h"

#include <QBuffer>
#include <QFile>
#include <QTextFormat>
#include <QtEndian>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray u32(quint32 value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    return QByteArray(bytes, 4);
}

// The length counts UTF-8 bytes, not characters: the object replacement character alone gives a
// length of 3.
QByteArray text(const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    return u32(quint32(utf8.size())) + utf8;
}

// The second number is the count of properties, here none.
QByteArray emptyFormat(quint32 type) {
    return u32(type) + u32(0);
}

// A size property of the image format: 8 pixels, a double.
QByteArray eightPixels(quint32 id) {
    return u32(id) + char(3) + QByteArray("\x40\x20\0\0\0\0\0\0", 8);
}

quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // The subtraction turns the low bit into a mask of all ones or all zeros, so the
        // polynomial is applied only when the bit shifted out is 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray chunk(const char* type, const QByteArray& data) {
    // The checksum covers the type and the data but not the length, as PNG requires.
    const QByteArray body = QByteArray(type, 4) + data;
    return u32(quint32(data.size())) + body + u32(crc32(body));
}

bool link_to(const QString& path, const char* target) {
    return ::symlink(target, QFile::encodeName(path).constData()) == 0;
}

} // namespace

QByteArray rvt_showing_picture(const QString& name, const QList<CarriedPicture>& carried) {
    // The 4 announces the properties that follow: object type, name, width and height. Each is an
    // id, a byte for the value's type and the value, so adding a property means raising the count.
    // The object type is the integer 1, an image object.
    const QByteArray imageFormat =
        u32(QTextFormat::CharFormat) + u32(4) + u32(QTextFormat::ObjectType) + char(2) +
        QByteArray("\0\0\0\0\0\0\0\x01", 8) + u32(QTextFormat::ImageName) + char(4) + text(name) +
        eightPixels(QTextFormat::ImageWidth) + eightPixels(QTextFormat::ImageHeight);
    const QByteArray words = emptyFormat(QTextFormat::CharFormat);
    QByteArray file = QByteArray("LEDRVT\r\n", 8) + char(0) + char(1);
    // One paragraph of three fragments, each a character format followed by its text. The picture
    // takes the place of a single object replacement character between "ab" and "cd".
    file += 'P' + emptyFormat(QTextFormat::BlockFormat) + emptyFormat(QTextFormat::CharFormat) +
            u32(3) + words + text(QStringLiteral("ab")) + imageFormat +
            text(QString(QChar::ObjectReplacementCharacter)) + words + text(QStringLiteral("cd"));
    file += 'Z' + u32(quint32(carried.size()));
    for (const CarriedPicture& picture : carried)
        file += text(picture.name) + u32(quint32(picture.png.size())) + picture.png;
    return file;
}

QByteArray rtf_showing_picture(const char* blip, const QByteArray& data) {
    // blip is the control word without its backslash, such as pngblip. The space after \pich8 ends
    // that word before the hex digits start.
    return QByteArray("{\\rtf1 ab{\\pict\\") + blip + "\\picw8\\pich8 " + data.toHex() + "}cd}";
}

QByteArray png_with_header(quint32 width, quint32 height, char depth, char colour,
                           const QByteArray& idat) {
    // Thirteen bytes, as IHDR must have; the three zeros are compression, filter and interlace.
    // Nothing compares idat with the size given here, yet the checksums still match.
    const QByteArray header = u32(width) + u32(height) + depth + colour + '\0' + '\0' + '\0';
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", idat) +
           chunk("IEND", {});
}

// qCompress's zlib stream, without the length Qt puts before it.
QByteArray zlib_of(const QByteArray& raw) {
    return qCompress(raw, 9).mid(4);
}

QByteArray png_claiming(quint32 width, quint32 height, const QByteArray& idat) {
    // Eight bits a channel with colour type 6 is RGBA, four bytes a pixel: 10000 by 10000 claims
    // 400,000,000 bytes however short idat is.
    return png_with_header(width, height, 8, 6, idat);
}

QByteArray black_png(quint32 width, quint32 height) {
    // A filter byte, then one bit a pixel rounded up to whole bytes: a width of 9 takes 1 + 2
    // bytes. Zero bits are black in greyscale.
    const QByteArray row = '\0' + QByteArray(int((width + 7) / 8), '\0');
    return png_with_header(width, height, 1, 0, zlib_of(row.repeated(height)));
}

QByteArray bmp_of_negative_height() {
    const auto le32 = [](quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        return QByteArray(bytes, 4);
    };
    // The height is the lowest 32-bit integer, whose negation does not fit in 32 bits. The fields
    // add up to the 40 bytes announced first.
    const QByteArray info = le32(40) + le32(2) + le32(0x80000000u) + QByteArray("\x01\0\x18\0", 4) +
                            le32(0) + le32(0) + le32(0) + le32(0) + le32(0) + le32(0);
    // The eight zero bytes are one row: two pixels of three bytes, padded to a multiple of four.
    return "BM" + le32(14 + 40 + 8) + le32(0) + le32(14 + 40) + info + QByteArray(8, '\0');
}

QByteArray png_of(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QList<NameOutside> names_outside() {
    return {
        {"a pipe",
         [](const QString& path) {
             return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
         }},
        {"a link to /dev/zero", [](const QString& path) { return link_to(path, "/dev/zero"); }},
        {"a picture on the disk",
         [](const QString& path) {
             QImage green(8, 8, QImage::Format_RGB32);
             green.fill(Qt::green);
             return green.save(path, "PNG");
         }},
    };
}

bool shows_green(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The margins accept green that scaling or blending has changed a little, while white
            // fails on its red and blue.
            if (qGreen(pixel) > 160 && qRed(pixel) < 96 && qBlue(pixel) < 96)
                return true;
        }
    }
    return false;
}
