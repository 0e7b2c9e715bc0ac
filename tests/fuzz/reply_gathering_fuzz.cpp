// What a controller sends back, gathered as the link gathers it: the serial search's
// answer, the firmware read-back and the acknowledgement of a frame, then examined as the
// search and the firmware window examine it.  The input is what the controller sends, in
// pieces that each arrive after one more turn of the link's waits (a length byte, then its
// bytes).  However the pieces fall, the link keeps at most its receive buffer, in the order
// sent, and an acknowledgement is the largest byte it read.
#include "link/protocol/controller_information.h"
#include "link/protocol/controller_reply.h"
#include "link/protocol/firmware_information.h"
#include "link/transport/reply_gathering.h"

#include "fuzz_chunks.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QList>

#include <cstddef>
#include <cstdint>

namespace {

// A device on which one more piece arrives each time the link looks at its clock.
class ArrivingDevice : public QIODevice {
public:
    explicit ArrivingDevice(QList<QByteArray> pieces) : m_pieces(std::move(pieces)) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return m_arrived.size() + QIODevice::bytesAvailable();
    }
    // Every byte sent, and the ones the link has taken so far.
    QByteArray sent() const { return m_pieces.join(); }
    const QByteArray& taken() const { return m_taken; }
    void nextPiece() {
        if (m_next < m_pieces.size())
            m_arrived += m_pieces[m_next++];
    }

protected:
    qint64 readData(char* data, qint64 most) override {
        const qint64 n = qMin<qint64>(most, m_arrived.size());
        std::memcpy(data, m_arrived.constData(), size_t(n));
        m_taken += m_arrived.first(n);
        m_arrived.remove(0, n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QList<QByteArray> m_pieces;
    qsizetype m_next = 0;
    QByteArray m_arrived;
    QByteArray m_taken;
};

// The link's timing with a clock that lets a whole wait pass, and a piece arrive, at every
// look: the waits run no event loop of their own and every input ends.
link_timing arriving_timing(ArrivingDevice& device) {
    link_timing timing;
    qint64 now = 0;
    timing.clock = [&device, now]() mutable {
        device.nextPiece();
        return now += 1000;
    };
    return timing;
}

// What was kept must be the first bytes the link took, which are the first bytes sent.
void check_kept(const ArrivingDevice& device, const QByteArray& kept) {
    if (kept.size() > reply_gathering::read_limit || !device.taken().startsWith(kept) ||
        !device.sent().startsWith(device.taken()))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> pieces =
        fuzz_chunks::split(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    {
        ArrivingDevice device(pieces);
        const QByteArray answer = reply_gathering::search_answer(device, arriving_timing(device));
        check_kept(device, answer);
        if (answer.size() > reply_gathering::search_answer_floor) {
            if (const auto where = controller_reply::find(answer); where && where->good)
                controller_information_record::parse(controller_reply::record(answer, *where));
        }
    }
    {
        ArrivingDevice device(pieces);
        const QByteArray answer = reply_gathering::firmware_answer(device, arriving_timing(device));
        check_kept(device, answer);
        firmware_information::report_lines(firmware_information::parse(answer));
    }
    {
        ArrivingDevice device(pieces);
        const uint8_t largest = reply_gathering::acknowledgement(device, arriving_timing(device));
        uint8_t expected = 0;
        for (const char c : device.taken())
            expected = qMax(expected, uint8_t(c));
        if (largest != expected || !device.sent().startsWith(device.taken()))
            __builtin_trap();
    }
    return 0;
}
