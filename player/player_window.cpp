/*
 * Renders a frame from the elapsed time on each timer tick and keeps it in m_frame, which
 * paintEvent copies to the window.
 */
#include "player/player_window.h"

#include "player/playback_frame.h"

#include <QPainter>

namespace {

// Fast enough for the fastest scroll step; borders and clocks need less.
constexpr int frame_interval_ms = 10;

} // namespace

PlayerWindow::PlayerWindow(PlaybackProgram program, int rotation, bool stayOnTop)
    : m_program(std::move(program)), m_rotation(rotation) {
    if (stayOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle(m_program.decoded.name);
    // advance() reads the clock, so the clock starts first; the window then takes its size from
    // that first frame, rotation included.
    m_clock.start();
    advance();
    setFixedSize(m_frame.size());
    connect(&m_timer, &QTimer::timeout, this, &PlayerWindow::advance);
    m_timer.start(frame_interval_ms);
}

void PlayerWindow::advance() {
    // Playback follows the clock and does not count ticks, so late ticks skip ahead without
    // slowing it.
    m_frame = rotate_sign_frame(
        render_sign_frame(m_program, m_clock.elapsed(), QDateTime::currentDateTime()), m_rotation);
    update();
}

void PlayerWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, m_frame);
}
