#pragma once

// Where one part draws into a frame: the frame's pixels, limited to the part's rectangle on
// the sign.  Part data comes from a file that may be damaged, so nothing is ever written
// outside that rectangle or the frame.

#include <QImage>
#include <QRect>

class SignCanvas {
public:
    // `frame` must be Format_RGB32; `area` is the part's rectangle in frame coordinates.
    SignCanvas(QImage& frame, const QRect& area);

    // The pixels that may be written, in frame coordinates (possibly empty).
    const QRect& clip() const { return m_clip; }
    // The part's own rectangle; its top-left corner is the origin of the part's content.
    const QRect& area() const { return m_area; }

    // Sets one pixel given in the part's own coordinates; pixels outside the clip are dropped.
    void put(int x, int y, QRgb colour);
    // The part of a `size`-sized block at `at` (part coordinates) that can be seen, in part
    // coordinates relative to the block's own top-left corner.
    QRect visiblePart(qint64 atX, qint64 atY, int width, int height) const;

    // A straight line `width` pixels wide with round ends, in part coordinates, clipped like
    // every pixel.
    void drawLine(QPoint from, QPoint to, int width, QRgb colour);

private:
    QImage& m_frame;
    QRect m_area;
    QRect m_clip;
};
