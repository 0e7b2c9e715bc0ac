#pragma once

// Reading compiled program files back.  Strict decoding accepts a file only when every
// count, offset, size and check byte agrees with what a walk through it finds and the walk
// ends exactly at the end of each file; it is meant for the tests and for checking a file
// before it is sent.  Lenient decoding never fails on malformed bytes: it keeps what it can
// read and drops the rest, for the preview player.

#include "compiler/decoded_program.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

enum class DecodeMode { strict, lenient };

struct DecodeResult {
    bool ok = false;
    QString error; // the first disagreement found (strict), or why nothing could be read
    DecodedProgram program;
};

// A packed program file (.prz): head, index and parts in one block.
DecodeResult decode_packed_program(const QByteArray& bytes, DecodeMode mode);
// Why a packed program file's bytes would be refused by the strict walk; empty when they are
// sound.  The walk reads the bytes where they lie and keeps no page or character of them.
QString packed_program_error(const QByteArray& bytes);

// A program file (.prg) whose parts are separate files, fetched by name.
using PartLoader = std::function<std::optional<QByteArray>(const QString& name)>;
DecodeResult decode_program_file(const QByteArray& bytes, const PartLoader& loadPart,
                                 DecodeMode mode);
// A program file on disk with its parts beside it.
DecodeResult decode_program_path(const QString& path, DecodeMode mode);

// One part's content; `part.type` and the entry's rectangle must be set beforehand.
bool decode_part(const QByteArray& bytes, DecodeMode mode, uint8_t colourMode, DecodedPart& part,
                 QString& error);
