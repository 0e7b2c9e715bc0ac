#pragma once

// The small part files: dynamic font-library regions ('K'), dynamic drawing regions ('W'),
// borders ('F') and the text-to-speech announcement ('O').

#include "compiler/compile_sources.h"
#include "compiler/part_output.h"
#include "model/records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

bool write_dyzk_region_part(const window_struct& region, PartOutput& out);
bool write_dydraw_region_part(const window_struct& region, PartOutput& out);

// The 224-byte border block of the whole screen's border or of one region's border.
QByteArray program_border_block(const program_struct& program, int screenWidth, int screenHeight);
QByteArray region_border_block(const window_struct& region);

// The whole 320-byte border part, check byte included.
QByteArray border_part_bytes(const QByteArray& borderBlock);
// The whole speech part of a program; empty when the text is too long for its length field.
QByteArray speech_part_bytes(const tts_struct& speech);

// Writes <folder>/<name>.pnl; false (with the reason in `error`) when it cannot be written.
// With `packed`, the part is also appended to the packed program being built.
bool write_frame_part_file(const QByteArray& borderBlock, const QString& folder,
                           const QString& name, QString& error, QByteArray* packed = nullptr);
// Writes the speech part; its length in bytes, or -1 (with the reason in `error`).  With
// `packed`, the part is also appended to the packed program being built.
qint64 write_tts_part_file(const program_struct& program, const QString& folder,
                           const QString& name, QString& error, QByteArray* packed = nullptr);

// Writes `bytes` as the file at `path` (over what it holds, see link_safe_file::open_in_place);
// false with the reason in `error`.
bool write_whole_file(const QString& path, QByteArrayView bytes, QString& error);
