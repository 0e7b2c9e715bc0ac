#pragma once

#include <QByteArray>
#include <QSize>

// A GIF of `frames` frames of one pixel each (frame k red when k is even, else blue) on a
// logical screen of `screen`: a few bytes a frame, each frame decoded onto the whole screen.
QByteArray many_frames_gif(QSize screen, int frames);
