// Received bytes from a controller: the reply finder, the information record (from a found
// reply, as the serial search reads it, and from a whole datagram, as the network search
// does), the firmware read-back and the texts made from them must stay inside the bytes
// whatever arrives.
#include "link/protocol/controller_information.h"
#include "link/protocol/controller_reply.h"
#include "link/protocol/controller_search.h"
#include "link/protocol/firmware_information.h"

#include <cstddef>
#include <cstdint>

namespace {

void use_record(QByteArrayView record) {
    if (const auto info = controller_information_record::parse(record))
        controller_information_record::search_row(*info, QStringLiteral("m"), QString(),
                                                  QStringLiteral("p"), {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView received(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto where = controller_reply::find(received)) {
        if (where->start < 0 || where->start + where->frame_size() > received.size())
            __builtin_trap();
        use_record(controller_reply::record(received, *where));
    }
    use_record(received);
    if (const auto info = controller_search::parse_reply(received))
        controller_search::serial_number_clip(*info);
    firmware_information::report_lines(firmware_information::parse(received));
    return 0;
}
