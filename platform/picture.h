#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Picture decoding and the two corrections applied to every picture shown on a sign:
// nearest-pixel resampling and the brightness/contrast step.
namespace picture {

// The largest picture file read: an uncompressed bitmap of 8192 × 4096 pixels of 32 bits, a
// side as long as the longest a screen has.  A larger file is refused unread.
constexpr qint64 max_file_bytes = 128 * 1024 * 1024;

// What all the frames taken from one picture may hold decoded together: as many pixels as
// the largest single picture read.  A picture of many frames, each decoded whole (a GIF's
// every frame covers its logical screen), would otherwise cost its frame count times that.
constexpr qint64 max_frames_pixels = qint64(8192) * 4096;

// How many of a picture's `count` frames are taken when each decodes to `framePixels`
// pixels: as many as fit max_frames_pixels, the first always.
int framesWithin(int count, qint64 framePixels);

// Decodes image `frame` (GIF frame, TIFF page, icon) of the file as `format` ("gif",
// "ico", "tiff", "jpeg", "png", "bmp"), its transparent pixels over black (overBlack).  Returns a
// null image when the file cannot be read or has no such frame; `failure` then receives the line
// that tells the user so, naming the file: the file's refusal (bounded_file) when it was not
// read, else the decoder's reason (what its plugins reported, which then is not printed).  It
// is emptied otherwise.  `frameCount` receives the number of images taken from the file (0 when
// unknown): those within max_frames_pixels, and no frame past them is decoded;
// `framesInFile` the number the file holds.  Frames asked for in turn are read on from the one
// before, as long as the file stays as it was: the frames of a GIF can only be reached by
// reading every one before them.
QImage decode(const QString& path, const char* format, int frame, int* frameCount = nullptr,
              QString* failure = nullptr, int* framesInFile = nullptr);

// The line that tells the user that only `taken` of the `inFile` frames of the picture at
// `path` are used.  In the language chosen: called where it is shown, not where decoding runs.
QString framesLeftOutNotice(const QString& path, int taken, int inFile);

// The first `most` images of the file as they stand, its format found from its content (the
// sizes of an icon, a picture inserted in a document); empty when the file cannot be read or
// decoded.
QList<QImage> decodeImages(const QString& path, int most);

// An opaque picture (Format_RGB32) of `image` laid over the sign's black background.
QImage overBlack(const QImage& image);

// Resamples to width × height by the nearest pixel.  Rows are counted from the bottom, as
// bitmaps store them: destination row y (from the bottom) takes source row
// y·srcHeight/dstHeight (from the bottom), column x takes x·srcWidth/dstWidth.
QImage resampleNearest(const QImage& source, int width, int height);

// Mean grey level 0..255 of a picture, grey = (r·306 + g·601 + b·117) >> 10.
double meanGrey(const QImage& image);

// Brightness and contrast: each channel v becomes (v − 128)·(100 + contrast)/100 +
// brightness + 128, rounded and clamped to 0..255.
QImage adjustLight(const QImage& image, int brightness, int contrast);

// The brightness that corrects a picture of mean grey `mean`: (128 − mean) / 4, toward zero.
int correctionBrightness(double mean);

} // namespace picture
