#pragma once

// The compile steps of the tool bar's roads, without their windows: preview compiles the
// current program for the preview player; send, USB and cluster compile and pack every
// program and hand the packed files to their dialogs.  Program n (from 1) goes into
// <temporary folder>/prg<n>/ as prg<n>.prg, its parts and prg<n>.prz.

#include "compiler/compile_sources.h"
#include "model/records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

enum class DeliveryRoad { send, usb, cluster };

struct PackedProgram {
    QString name;        // as the road lists it
    QString packed_file; // …/prg<n>/prg<n>.prz
    qint64 size = 0;
    QString list_line; // "%s   ( %d B )"
};

// What the progress window is told while a road compiles.
struct RoadProgress {
    std::function<void(int programCount)> begin;
    std::function<void(int index, const QString& programName)> program_started;
    std::function<void()> end;
};

// Compiles and packs every program of the play list in ring order.  nullopt when the road
// stops: regions overlap (send and USB only), or a program cannot be compiled or packed (the
// user has been told which).
std::optional<QList<PackedProgram>>
compile_and_pack_programs(const play_list_struct& list, DeliveryRoad road, const QString& tmpFolder,
                          const CompileSources& sources, const RoadProgress& progress = {});

// Why a packed program file may not be handed on: it is missing or unreadable, or the
// strict reader refuses it.  Empty when it is sound.
QString packed_program_fault(const QString& packedFile);

// Compiles the play list's current program for the preview (every prg<n> folder is made, only
// the current program is compiled, nothing is packed); its program file, or nullopt when
// regions overlap, there is no current program or it cannot be compiled.
std::optional<QString> compile_preview_program(const play_list_struct& list,
                                               const QString& tmpFolder,
                                               const CompileSources& sources,
                                               const RoadProgress& progress = {});

// The preview player's arguments: the program file, "StayOnTop" and the rotation 0..3.
QStringList preview_player_arguments(const QString& programFile, int rotation);
