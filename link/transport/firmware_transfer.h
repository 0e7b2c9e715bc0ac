#pragma once

// The three updates a controller takes over the link, each in one link of its own: the
// serial firmware upgrade (start, a pause, the session key, the scrambled body in blocks of
// 1024 bytes, the header's first 256 bytes), the external-flash upgrade (the body in blocks
// of 512 bytes as it stands, the announcement, the header in four parts, the finish) and a
// font-library download (the file in blocks of 512 bytes).  A body whose length is a
// multiple of the block size ends with an empty block; a font file does not.  Every
// sequence stops at the first frame that fails and closes the link.  Blocks are numbered in
// 16 bits: a file with more blocks than that is refused (too_large) before the link opens,
// whoever hands it over.

#include "link/protocol/firmware_file.h"
#include "link/transport/frame_sequence.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <functional>

class FrameChannel;
struct link_timing;

class FirmwareTransfer {
public:
    // Progress as the window's bar takes it: a position and its maximum.
    using progress_sink = std::function<void(int position, int maximum)>;

    FirmwareTransfer(FrameChannel& link, const link_timing& timing, progress_sink progress = {});

    // `file` has passed its checks; `key` is the upgrade's session key.
    sequence_result sendSerialUpgrade(const firmware_file::image& file, const QByteArray& key);
    sequence_result sendFlashUpgrade(const firmware_file::image& file);
    sequence_result sendFontLibrary(uint8_t command, const QByteArray& file);

    // The progress maximum of each road for a file of `size` bytes.
    static int serialMaximum(qint64 size);
    static int blockMaximum(qint64 size); // external flash and font libraries

private:
    // The body in blocks of `blockSize`, each made into its frame; a body whose length is a
    // multiple of the block size ends with an empty block.
    sequence_result sendBody(QByteArrayView body, int blockSize,
                             const std::function<QByteArray(uint16_t, QByteArrayView)>& frameOf);
    void progress(int position);

    FrameChannel& m_link;
    const link_timing& m_timing;
    progress_sink m_progress;
    int m_maximum = 0;
    int m_position = 0;
};
