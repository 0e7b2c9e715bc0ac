// Sends a 131072-byte program to the simulated controller, which runs on a thread of its
// own as a real card would, over a pseudo-terminal and over TCP on loopback.  The time is
// reported as a ratio of the baseline measured in the same run: the pauses the transfer
// prescribes (after the start frame, before the end frame, and on TCP the settle time after
// every frame) plus the raw time to move the same frames over the same transport with
// nothing but the controller's acknowledgements in between.  The prescribed pauses are long
// beside the frames themselves, so a ratio near 1 can still hide real waiting: the time the
// link spends beyond its baseline is printed in milliseconds beside the ratio.
#include "link/protocol/controller_frame.h"
#include "link/support/simulated_controller.h"
#include "link/transport/controller_link.h"
#include "link/transport/program_transfer.h"
#include "model/records.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype program_size = ProgramTransfer::max_file_size;

QByteArray program_bytes() {
    QByteArray bytes(program_size, '\0');
    QRandomGenerator random(7);
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

QString write_program_file(const QTemporaryDir& dir, const QByteArray& program) {
    const QString file = dir.filePath(QStringLiteral("prg1.prz"));
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(program);
    return file;
}

// The frames of one transfer of `program` as program 0.
QList<QByteArray> transfer_frames(const QByteArray& program) {
    QList<QByteArray> frames{controller_frames::program_start(0)};
    qsizetype sent = 0;
    uint16_t packet = 0;
    qsizetype k = 0;
    do {
        k = qMin<qsizetype>(ProgramTransfer::packet_size, program.size() - sent);
        frames.append(controller_frames::program_data(0, packet++, program.mid(sent, k)));
        sent += k;
    } while (k == ProgramTransfer::packet_size);
    frames.append(controller_frames::program_end(0));
    return frames;
}

// The simulated controller on a thread of its own.
class ControllerThread {
public:
    ControllerThread() {
        m_thread.start();
        m_controller = new SimulatedController;
        m_controller->moveToThread(&m_thread);
    }
    ~ControllerThread() {
        run([this] { delete m_controller; });
        m_thread.quit();
        m_thread.wait();
    }
    template <typename F> void run(F f) {
        QMetaObject::invokeMethod(m_controller, f, Qt::BlockingQueuedConnection);
    }
    SimulatedController& controller() { return *m_controller; }
    int frameCount() {
        int n = 0;
        run([&] { n = m_controller->frameCount(); });
        return n;
    }
    QByteArray program() {
        QByteArray p;
        run([&] { p = m_controller->programs.value(0); });
        return p;
    }

private:
    QThread m_thread;
    SimulatedController* m_controller = nullptr;
};

double link_transfer_ms(control_card_struct& card, const QString& file) {
    ControllerLink link;
    link.setCardSource([&card] { return &card; });
    ProgramTransfer transfer(link);
    QElapsedTimer clock;
    clock.start();
    const transfer_result result = transfer.run({{QStringLiteral("p"), file, true}}, false, {});
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return result.every_frame_sent ? ms : -1;
}

// The frames written one by one, each followed by the controller's acknowledgement; -1 when
// a frame does not go out or is not acknowledged.
double serial_baseline_ms(const QString& port, const QList<QByteArray>& frames) {
    QSerialPort serial(port);
    if (!serial.open(QIODevice::ReadWrite))
        return -1;
    QElapsedTimer clock;
    clock.start();
    for (const QByteArray& frame : frames) {
        if (serial.write(frame) != frame.size())
            return -1;
        serial.waitForBytesWritten(1000);
        while (serial.bytesAvailable() == 0 && serial.waitForReadyRead(1000)) {
        }
        if (serial.readAll().isEmpty())
            return -1;
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

double tcp_baseline_ms(const QString& host, const QList<QByteArray>& frames,
                       ControllerThread& controller) {
    QTcpSocket socket;
    socket.connectToHost(host, ControllerLink::controller_tcp_port);
    if (!socket.waitForConnected(1000))
        return -1;
    const int before = controller.frameCount();
    QElapsedTimer clock;
    clock.start();
    for (const QByteArray& frame : frames) {
        if (socket.write(frame) != frame.size())
            return -1;
        socket.waitForBytesWritten(1000);
    }
    while (controller.frameCount() - before < frames.size()) {
        if (clock.elapsed() > 10000)
            return -1;
        QThread::usleep(100);
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

// Sums of every iteration, so that the ratio is taken over the whole run.
struct totals {
    double link_ms = 0;
    double baseline_ms = 0;

    void add(benchmark::State& state, double linkMs, double baselineMs) {
        if (linkMs < 0 || baselineMs < 0) {
            state.SkipWithError(linkMs < 0 ? "transfer failed" : "baseline transfer failed");
            return;
        }
        state.SetIterationTime(linkMs / 1000);
        link_ms += linkMs;
        baseline_ms += baselineMs;
    }
    void report(benchmark::State& state) const {
        const double n = double(qMax<int64_t>(1, state.iterations()));
        state.counters["link_ms"] = link_ms / n;
        state.counters["baseline_ms"] = baseline_ms / n;
        state.counters["overhead_ms"] = (link_ms - baseline_ms) / n;
        state.counters["ratio"] = baseline_ms > 0 ? link_ms / baseline_ms : 0;
    }
};

void BM_TransferOverPseudoTerminal(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray program = program_bytes();
    const QString file = write_program_file(dir, program);
    const link_timing timing;
    const double pauses = timing.start_pause_ms + timing.end_pause_ms;
    totals sums;
    for (auto _ : state) {
        ControllerThread controller;
        QString port;
        controller.run([&] { port = controller.controller().startSerial(); });
        control_card_struct card{};
        card.comm_mode = 0;
        card.com_port = port;
        const double linkMs = link_transfer_ms(card, file);
        if (controller.program() != program) {
            state.SkipWithError("program arrived damaged");
            break;
        }
        controller.run([&] { controller.controller().programs.clear(); });
        const double raw = serial_baseline_ms(port, transfer_frames(program));
        // The baseline counts only when its frames made the same program.
        const bool rawWhole = raw >= 0 && controller.program() == program;
        sums.add(state, linkMs, rawWhole ? pauses + raw : -1);
    }
    sums.report(state);
}

void BM_TransferOverTcp(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray program = program_bytes();
    const QString file = write_program_file(dir, program);
    const link_timing timing;
    const QList<QByteArray> frames = transfer_frames(program);
    const double pauses =
        timing.start_pause_ms + timing.end_pause_ms + double(frames.size()) * timing.tcp_settle_ms;
    const QString host = loopback_address(40);
    totals sums;
    for (auto _ : state) {
        ControllerThread controller;
        bool listening = false;
        controller.run([&] { listening = controller.controller().listenTcp(QHostAddress(host)); });
        if (!listening) {
            state.SkipWithError("cannot listen");
            break;
        }
        control_card_struct card{};
        card.comm_mode = 1;
        card.net_mode = 1;
        card.controller_ip = host;
        const double linkMs = link_transfer_ms(card, file);
        if (controller.program() != program) {
            state.SkipWithError("program arrived damaged");
            break;
        }
        controller.run([&] { controller.controller().programs.clear(); });
        const double raw = tcp_baseline_ms(host, frames, controller);
        // The baseline counts only when its frames made the same program.
        const bool rawWhole = raw >= 0 && controller.program() == program;
        sums.add(state, linkMs, rawWhole ? pauses + raw : -1);
    }
    sums.report(state);
}

BENCHMARK(BM_TransferOverPseudoTerminal)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransferOverTcp)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
