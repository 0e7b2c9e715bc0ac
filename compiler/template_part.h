#pragma once

#include <QPoint>

// The part files of regions that show live values: template parts ('C', time, timer, sensor
// and multi-function regions) carry the region template as lines of token codes and the
// glyph list as small one-bit images; dial parts ('D') add the hand tip tables and the
// hour and minute mark images.

#include "compiler/compile_sources.h"
#include "compiler/part_output.h"
#include "model/records.h"

#include <QStringList>

bool write_template_region_part(const window_struct& region, PartOutput& out,
                                const CompileSources& sources);
bool write_dial_region_part(const window_struct& region, PartOutput& out,
                            const CompileSources& sources, uint8_t colourMode);

// The lines of a template or glyph list: breaks are CR, LF or CR LF, and a break at the very
// end starts no further line.
QStringList template_lines(const QString& text);

// The token codes of one template line, in order, as the parser gives them.
QList<uint32_t> line_token_codes(const CompileSources& sources, const QString& line);

// The tip of a hand at position j (0..59, clockwise from twelve) for the radii divisor
// (4 hour, 5 minute, 7 second hand) in a dial of width × height.  The marks lie where the
// dial face draws them (dial_mark_position).
QPoint dial_hand_tip(int j, int divisor, int width, int height);
