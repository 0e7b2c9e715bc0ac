#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>

// Documents whose pictures are not what they should be, made byte by byte, for the tests of
// every road a document takes.

// A native document of one paragraph: "ab", a picture of 8 × 8 pixels named `name`, "cd";
// the file carries the pictures given, by name, as the PNG bytes given.
struct CarriedPicture {
    QString name;
    QByteArray png;
};
QByteArray rvt_showing_picture(const QString& name, const QList<CarriedPicture>& carried = {});

// The same as RTF: "ab", a \pict of `blip` ("pngblip") holding `data` in hex, "cd".
QByteArray rtf_showing_picture(const char* blip, const QByteArray& data);

// A PNG whose header says `width` × `height` pixels of `depth` bits in colour type `colour`
// (0 grey, 2 RGB, 6 RGBA), its image data `idat` (a zlib stream).
QByteArray png_with_header(quint32 width, quint32 height, char depth, char colour,
                           const QByteArray& idat);
// The zlib stream of `raw`.
QByteArray zlib_of(const QByteArray& raw);
// A PNG of 8-bit RGBA whose header says `width` × `height`, its image data `idat` (zlib),
// its checksums right.
QByteArray png_claiming(quint32 width, quint32 height, const QByteArray& idat);
// A 1-bit grey PNG of `width` × `height`, all black, whole: a few kB that decode to
// width × height pixels.
QByteArray black_png(quint32 width, quint32 height);
// A BMP whose header gives a height of minus 2^31 rows.
QByteArray bmp_of_negative_height();
// The PNG of a picture.
QByteArray png_of(const QImage& image);

// Names a document may give a picture that lead outside it, each made at `path` (its folder
// exists): a pipe nobody writes to, a link to /dev/zero, and a green picture on the disk (text is
// drawn red).
struct NameOutside {
    const char* what;
    std::function<bool(const QString& path)> make;
};
QList<NameOutside> names_outside();

// Whether any pixel of the image is mostly green (the picture on the disk drawn).
bool shows_green(const QImage& image);
