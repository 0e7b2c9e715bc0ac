#pragma once

#include <QFont>
#include <QString>

// Sign content is drawn with the fonts installed here in place of the Windows fonts that
// documents and records name, at 96 dpi and without antialiasing, so that what the editor
// shows matches the lit pixels of the sign.
namespace drawing_font_map {

// The installed family that draws `family`: "宋体" draws as WenQuanYi Zen Hei Sharp, Tahoma as
// DejaVu Sans; any other name is kept.
QString drawingFamily(const QString& family);

// A point size at 96 dpi: pt·96/72 pixels, rounded, at least 1 (sizes beyond 10000 points
// count as 10000).
int pixelSizeForPoints(double points);

// `font` made drawable: its family mapped, its point size turned into pixels, no
// antialiasing.
QFont drawingFont(const QFont& font);

} // namespace drawing_font_map
