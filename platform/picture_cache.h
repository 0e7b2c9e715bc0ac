#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

class QFileInfo;

// Decoded pictures kept while their files stay as they were, so that a picture shown by
// several regions, drawn again or compiled after it was shown is decoded once.  A file whose
// size, modification time or status-change time differs from what it had when it was
// decoded is decoded again.  What is kept is bounded: past the bound the pictures used
// longest ago are dropped first, and a picture larger than the bound is not kept at all.
class PictureCache {
public:
    struct Decoded {
        QImage image; // null when the file could not be decoded
        int frameCount = 0;
        QString failure;      // why the image is null, naming the file, as picture::decode says
        int framesInFile = 0; // as picture::decode says; more than frameCount when some were
                              // left out
    };

    // Image `frame` of `file` in `format`, as picture::decode gives it, with the number of
    // images of the file and why it could not be decoded.
    static Decoded decoded(const QFileInfo& file, const char* format, int frame);

    // Starts decoding image `frame` of `file` on a thread of its own, unless it is kept or
    // already being decoded, so that the decoded() that follows finds it decoded or waits
    // for it.  Nothing starts when the file cannot be looked at.  At most prepared_limit
    // pictures wait for their decoded(): past that, those waiting are dropped.
    static void prepare(const QFileInfo& file, const char* format, int frame);

    // Drops every kept picture.
    static void clear();

    // How many times a file was decoded, or began to be, since the program started; a
    // picture that was kept or prepared and found unchanged is not counted.
    static quint64 decodeCount();

    static constexpr qsizetype capacity_bytes = 64 * 1024 * 1024;
    // The pictures of one program's regions.
    static constexpr qsizetype prepared_limit = 16;
};
