/*
 * Draws into one area of a frame with coordinates relative to that area's corner. Writes are
 * limited to the clip, the overlap of area and frame, so parts reaching past either edge are cut
 * off.
 */
#include "player/playback_canvas.h"

#include <QPainter>

#include <algorithm>

SignCanvas::SignCanvas(QImage& frame, const QRect& area)
    : m_frame(frame), m_area(area), m_clip(area.intersected(frame.rect())) {}

void SignCanvas::put(int x, int y, QRgb colour) {
    const int fx = m_area.left() + x;
    const int fy = m_area.top() + y;
    if (!m_clip.contains(fx, fy))
        return;
    // The cast needs a frame of 32 bits per pixel; the clip test above keeps the row and column
    // inside it.
    reinterpret_cast<QRgb*>(m_frame.scanLine(fy))[fx] = colour;
}

QRect SignCanvas::visiblePart(qint64 atX, qint64 atY, int width, int height) const {
    // Block coordinates of the clip, computed in 64 bits: offsets from a file can be large.
    const qint64 left = std::max<qint64>(0, m_clip.left() - m_area.left() - atX);
    const qint64 top = std::max<qint64>(0, m_clip.top() - m_area.top() - atY);
    // QRect::right() is the last column inside, hence the + 1. With the area at 10, the clip
    // ending at 109, atX 95 and width 20, right is min(20, 5) = 5.
    const qint64 right = std::min<qint64>(width, m_clip.right() + 1 - m_area.left() - atX);
    const qint64 bottom = std::min<qint64>(height, m_clip.bottom() + 1 - m_area.top() - atY);
    if (m_clip.isEmpty() || left >= right || top >= bottom)
        return QRect();
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

void SignCanvas::drawLine(QPoint from, QPoint to, int width, QRgb colour) {
    if (m_clip.isEmpty() || width <= 0)
        return;
    QPainter painter(&m_frame);
    // Set before translate(), because the clip is in frame coordinates and the line in area
    // coordinates.
    painter.setClipRect(m_clip);
    painter.translate(m_area.topLeft());
    painter.setPen(QPen(QColor(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(from, to);
}
