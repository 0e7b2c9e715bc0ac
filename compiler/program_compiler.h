#pragma once

// Compiling one program of the document into its controller files: a part file per region,
// per border and for the text-to-speech announcement, and the program file that indexes
// them.  Every file is checked as it is written; a program that cannot be compiled whole is
// refused with a message naming it, so that no partial program leaves the PC.

#include "compiler/compile_sources.h"
#include "model/records.h"

#include <QByteArray>
#include <QString>

struct CompileStatus {
    bool ok = false;
    QString message; // why it failed, naming the program; empty on success
    QString program_file;
    int part_count = 0;
};

// True when two regions of one program of the play list overlap; the user has then been
// told which ones.
bool check_region_overlap(const play_list_struct& list);

// The inner rectangle a region's content is drawn in, stored in the region.  True when the
// region's own border fits and gets a border part.
bool compute_content_rectangle(window_struct& region, int programBorder);

// Writes <folder>/<name>.prg and the part files of the program.  On failure the message is
// also shown to the user and written to the log in red.  With `packed`, the packed program
// file's bytes are built in it as the parts are written, so that no part is read back to pack
// it.
CompileStatus compile_program_file(program_struct& program, const QString& folder,
                                   const QString& name, const CompileSources& sources,
                                   QByteArray* packed = nullptr);

// Writes <folder>/<name>.pnl for the region; its length, or -1 with the reason in `error`.
// With `packed`, the part is made in memory after what `packed` holds and written out whole
// from there; otherwise it goes to its file as it is made.
qint64 write_region_part_file(window_struct& region, const QString& folder, const QString& name,
                              const CompileSources& sources, uint8_t colourMode, QString& error,
                              QByteArray* packed = nullptr);
