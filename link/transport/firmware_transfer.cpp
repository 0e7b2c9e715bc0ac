/*
 * Sends firmware images and font libraries to the controller as numbered blocks, one frame at a
 * time through a FrameChannel. Each sender checks that its blocks can be numbered, opens the link,
 * sets the progress maximum, sends its frames and closes the link. The block loop of both firmware
 * upgrades is sendBody, which takes the making of the frame as a function. A frame that does not
 * go out ends the sequence with that frame's result. The progress position outlives sendBody,
 * because the closing step counts on from it.
 */
#include "link/transport/firmware_transfer.h"

#include "link/protocol/firmware_frames.h"
#include "link/protocol/firmware_scrambler.h"
#include "link/transport/frame_channel.h"
#include "link/transport/link_timing.h"
#include "platform/event_wait.h"

namespace {

using result = sequence_result;

// Block n of `bytes` cut in blocks of `size`: what is left from n·size, at most `size`.
QByteArrayView block_of(QByteArrayView bytes, qint64 n, int size) {
    // The product is taken in 64 bits, so a large file does not overflow int. With 1000 bytes in
    // blocks of 512, block 1 starts at 512 and holds 488 bytes, and block 2 would start at 1024
    // and is empty.
    const qint64 from = n * size;
    return from >= bytes.size() ? QByteArrayView()
                                : bytes.sliced(from, qMin<qint64>(size, bytes.size() - from));
}

// Blocks are numbered in 16 bits: a block past the last number would go out as block 0 and
// overwrite the start of what the controller took.
constexpr qint64 block_numbers = 65536;

// Whether every block of `size` bytes cut in blocks of `blockSize` can be numbered; a body
// whose length is a multiple of the block size ends with an empty block (`emptyLast`).
bool numbered(qint64 size, int blockSize, bool emptyLast) {
    // 1024 bytes in blocks of 512 make 3 blocks with the empty last one (1024 / 512 + 1) and 2
    // without it; 1000 bytes make 2 either way.
    const qint64 blocks = emptyLast ? size / blockSize + 1 : (size + blockSize - 1) / blockSize;
    return blocks <= block_numbers;
}

// A file shorter than the header counts as an empty body, so the block count is not worked out
// from a negative size.
qint64 bodySize(const firmware_file::image& file) {
    return qMax<qint64>(file.bytes.size() - firmware_file::header_size, 0);
}

} // namespace

// The link and the timing are kept as references and must outlive this object.
FirmwareTransfer::FirmwareTransfer(FrameChannel& link, const link_timing& timing,
                                   progress_sink progress)
    : m_link(link), m_timing(timing), m_progress(std::move(progress)) {}

// Rounds up, so with blocks of 1024 bytes a size of 2049 gives 3. The upgrade passes the size of
// the whole file, header included.
int FirmwareTransfer::serialMaximum(qint64 size) {
    return int((size + firmware_frames::serial_block_size - 1) /
               firmware_frames::serial_block_size);
}

int FirmwareTransfer::blockMaximum(qint64 size) {
    return int((size + firmware_frames::flash_block_size - 1) / firmware_frames::flash_block_size);
}

// The position is stored even when there is no sink, since the upgrades add one to it after their
// closing frames.
void FirmwareTransfer::progress(int position) {
    m_position = position;
    if (m_progress)
        m_progress(position, m_maximum);
}

result
FirmwareTransfer::sendBody(QByteArrayView body, int blockSize,
                           const std::function<QByteArray(uint16_t, QByteArrayView)>& frameOf) {
    // No block count is worked out here: the loop ends after the first block shorter than
    // blockSize. In blocks of 512, 1024 bytes go out as blocks 0 and 1 and an empty block 2, and
    // an empty body still sends one empty block. The cast to 16 bits relies on the callers having
    // checked the count with numbered.
    for (int n = 0;; ++n) {
        const QByteArrayView block = block_of(body, n, blockSize);
        if (const result r = send_sequence_frame(m_link, frameOf(uint16_t(n), block));
            r != result::done)
            return r;
        // Comes after the block has gone out and before the end of the body is tested, so a last
        // block with such a number is followed by the pause too.
        if (firmware_frames::is_pause_block(n))
            event_wait::pause(m_timing.clock, m_timing.firmware_block_pause_ms);
        progress(n + 2);
        if (block.size() < blockSize)
            return result::done;
    }
}

result FirmwareTransfer::sendSerialUpgrade(const firmware_file::image& file,
                                           const QByteArray& key) {
    // With blocks of 1024 bytes the body has to stay below 67108864 bytes: at that size the empty
    // last block would be the 65537th.
    if (!numbered(bodySize(file), firmware_frames::serial_block_size, true))
        return result::too_large;
    if (!m_link.openLink())
        return result::link_not_opened;
    if (const result r = send_sequence_frame(m_link, firmware_frames::serial_start());
        r != result::done)
        return r;
    event_wait::pause(m_timing.clock, m_timing.firmware_key_pause_ms);
    if (const result r = send_sequence_frame(m_link, firmware_frames::session_key(key));
        r != result::done)
        return r;
    m_maximum = serialMaximum(file.bytes.size());
    progress(0);
    // Takes the same key that the session key frame has just carried; the two must not differ. One
    // scrambler serves the whole body and lives until sendBody has returned, so the lambda can
    // hold it by reference.
    FirmwareScrambler scrambler(file.header(), key);
    if (const result r =
            sendBody(file.body(), firmware_frames::serial_block_size,
                     [&scrambler](uint16_t n, QByteArrayView block) {
                         return firmware_frames::serial_body_block(n, scrambler.scramble(n, block));
                     });
        r != result::done)
        return r;
    if (const result r = send_sequence_frame(m_link, firmware_frames::serial_finish(file.header()));
        r != result::done)
        return r;
    progress(m_position + 1);
    return close_sequence(m_link);
}

result FirmwareTransfer::sendFlashUpgrade(const firmware_file::image& file) {
    if (!numbered(bodySize(file), firmware_frames::flash_block_size, true))
        return result::too_large;
    if (!m_link.openLink())
        return result::link_not_opened;
    m_maximum = blockMaximum(file.bytes.size());
    progress(0);
    if (const result r = sendBody(file.body(), firmware_frames::flash_block_size,
                                  firmware_frames::flash_body_block);
        r != result::done)
        return r;
    // The frames after the body are collected first so that one loop sends them in order with one
    // failure path; together they move the progress by a single step.
    QList<QByteArray> closing{firmware_frames::flash_announce()};
    for (int q = 0; q < firmware_frames::header_part_count; ++q)
        closing << firmware_frames::flash_header_part(q, file.header());
    closing << firmware_frames::flash_finish();
    for (const QByteArray& frame : closing) {
        if (const result r = send_sequence_frame(m_link, frame); r != result::done)
            return r;
    }
    progress(m_position + 1);
    return close_sequence(m_link);
}

result FirmwareTransfer::sendFontLibrary(uint8_t command, const QByteArray& file) {
    // An empty library has no block: a link opened and closed for it would pass for a
    // download.
    if (file.isEmpty())
        return result::nothing_to_send;
    if (!numbered(file.size(), firmware_frames::font_block_size, false))
        return result::too_large;
    if (!m_link.openLink())
        return result::link_not_opened;
    m_maximum = blockMaximum(file.size());
    progress(0);
    // The rounded-up maximum is the block count, so 1024 bytes send two blocks and no empty third.
    // The maximum is worked out with flash_block_size but the blocks are cut by font_block_size,
    // so the two constants have to stay equal.
    for (int n = 0; n < m_maximum; ++n) {
        const QByteArrayView block = block_of(file, n, firmware_frames::font_block_size);
        if (const result r = send_sequence_frame(
                m_link, firmware_frames::font_block(command, uint16_t(n), block));
            r != result::done)
            return r;
        progress(n + 1);
    }
    return close_sequence(m_link);
}
