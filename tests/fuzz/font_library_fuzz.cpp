// A font-library file as the firmware window downloads it: whatever it holds, it goes out
// unchanged in numbered blocks of 1 to 512 bytes, each in a frame whose length and check
// agree with its payload, with no empty block; a frame the link refuses ends the download.
#include "link/protocol/controller_frame.h"
#include "link/protocol/firmware_frames.h"
#include "link/transport/firmware_transfer.h"
#include "link/transport/frame_channel.h"
#include "link/transport/link_timing.h"
#include "platform/byte_fields.h"

#include <QList>

#include <cstddef>
#include <cstdint>

namespace {

// A link that keeps every frame and refuses the one at `failing` (-1: none).
class RecordingLink : public FrameChannel {
public:
    explicit RecordingLink(int failing) : m_failing(failing) {}
    bool openLink() override { return true; }
    int sendFrame(QByteArrayView frame) override {
        frames << frame.toByteArray();
        return frames.size() - 1 == m_failing ? 0 : 1;
    }
    bool closeLink() override { return true; }
    QList<QByteArray> frames;

private:
    int m_failing;
};

int number_at(const QByteArray& frame, int at) {
    return uint8_t(frame[at]) << 8 | uint8_t(frame[at + 1]);
}

// The payload of a well-formed font block n of `command`; traps on anything else.
QByteArray payload_of(const QByteArray& frame, uint8_t command, int n) {
    if (frame.size() < controller_frame::overhead + 1 ||
        frame.size() > controller_frame::overhead + firmware_frames::font_block_size ||
        uint8_t(frame[0]) != 0x55 || uint8_t(frame[1]) != 0xAA || uint8_t(frame[2]) != command ||
        frame[3] != 0 || number_at(frame, 4) != n ||
        number_at(frame, 6) != frame.size() - controller_frame::overhead)
        __builtin_trap();
    const QByteArray payload = frame.mid(controller_frame::header_size, number_at(frame, 6));
    if (byte_fields::xor_of(payload) != uint8_t(frame.back()))
        __builtin_trap();
    return payload;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const int blocks = FirmwareTransfer::blockMaximum(file.size());
    const link_timing timing;
    for (const uint8_t command :
         {controller_command::ascii_font_block, controller_command::gb2312_font_block}) {
        // Every download whole, and one whose link refuses a frame part of the way.
        const int failing = command == controller_command::ascii_font_block
                                ? -1
                                : (blocks > 0 ? int(size % size_t(blocks)) : -1);
        RecordingLink link(failing);
        int lastPosition = 0;
        FirmwareTransfer transfer(link, timing, [&](int position, int maximum) {
            if (maximum != blocks || position < lastPosition || position > maximum)
                __builtin_trap();
            lastPosition = position;
        });
        const sequence_result result = transfer.sendFontLibrary(command, file);
        // An empty library opens no link: there is nothing to send.
        if (file.isEmpty()) {
            if (result != sequence_result::nothing_to_send || !link.frames.isEmpty())
                __builtin_trap();
            continue;
        }
        const int expected = failing < 0 ? blocks : failing + 1;
        if (link.frames.size() != expected ||
            result != (failing < 0 ? sequence_result::done : sequence_result::frame_failed))
            __builtin_trap();
        QByteArray sent;
        for (int n = 0; n < link.frames.size(); ++n)
            sent += payload_of(link.frames[n], command, n);
        if (!file.startsWith(sent) || (failing < 0 && sent.size() != file.size()))
            __builtin_trap();
    }
    return 0;
}
