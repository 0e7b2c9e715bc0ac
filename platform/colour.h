#pragma once

#include <QColor>
#include <QtGlobal>

// Colours in records and files are 0x00BBGGRR (red in the low byte).  These are the only
// places where they meet Qt's colours.
namespace colour {

inline QColor toQColor(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline quint32 fromQColor(const QColor& c) {
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

inline QRgb toRgb(quint32 bgr) {
    return toQColor(bgr).rgb();
}

inline quint32 fromRgb(QRgb rgb) {
    return quint32(qRed(rgb)) | (quint32(qGreen(rgb)) << 8) | (quint32(qBlue(rgb)) << 16);
}

} // namespace colour
