#pragma once

// The player's window: shows the sign at its own size, one pixel per LED, and repaints a
// fresh frame on a short timer.  All playback logic lives in the playback_* code.

#include "player/playback_program.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

class PlayerWindow : public QWidget {
    Q_OBJECT
public:
    PlayerWindow(PlaybackProgram program, int rotation, bool stayOnTop);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();

    PlaybackProgram m_program;
    int m_rotation = 0;
    QImage m_frame;
    QElapsedTimer m_clock;
    QTimer m_timer;
};
