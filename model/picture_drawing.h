#pragma once

#include <QImage>
#include <QString>

// Draws the picture file at `path` onto `canvas` at (0, 0), resampled to width × height by
// the nearest pixel and corrected for brightness.  The format follows the extension
// (.gif, .ico, .tif, .jpg, .png, .bmp, any letter case; other extensions load nothing);
// `frame` picks the GIF frame, TIFF page or icon.
// Returns -1 when the file does not exist, 0 when it cannot be read or decoded (nothing
// drawn), otherwise the number of frames of a GIF file, or 0 for the other formats.  When it
// cannot be read or decoded, `failure` (when given) receives the line that tells the user why,
// naming the file; it is emptied otherwise.  The frames counted are those the decoder takes
// (picture::decode); `leftOut` (when given) receives the line that tells the user how many
// were left out, naming the file, and is emptied when none were.
int draw_image_file(const QString& path, int frame, QImage& canvas, int width, int height,
                    QString* failure = nullptr, QString* leftOut = nullptr);

// Why draw_image_file would draw nothing of the picture's first frame, in its words: the file
// is there but cannot be read or decoded.  Empty when it is drawn, is missing or has no
// picture extension.  Decoded as draw_image_file decodes it, so that drawing it later finds it
// decoded, or its failure kept.
QString image_file_refusal(const QString& path);

// Starts decoding the picture that draw_image_file(path, frame, ...) would draw on a thread of
// its own, so that the drawing finds it decoded; nothing for a path draw_image_file would not
// decode.
void prepare_image_file(const QString& path, int frame);
