#pragma once

#include "model/records.h"

#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QString>

#include <memory>

// A zero-filled region of `kind` and size with the template-region basics: font "宋体"
// 12 points, centred lines.
std::unique_ptr<window_struct> make_test_region(int kind, int width, int height);
void set_region_text(window_struct& region, const QString& templateText, const QString& glyphList);

QDateTime wall_time(int year, int month, int day, int hour, int minute, int second);

// The smallest rectangle of `area` holding pixels other than black (empty when none).
QRect ink_bounds(const QImage& image, const QRect& area);
// How many pixels of `area` have exactly the colour 0x00BBGGRR.
int count_colour(const QImage& image, quint32 bgr, const QRect& area);
// The colour 0x00BBGGRR of a pixel.
quint32 pixel_bgr(const QImage& image, int x, int y);
