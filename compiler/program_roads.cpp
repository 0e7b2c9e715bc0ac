/*
 * Runs the compiler over a play list's programs, in ring order, for delivery or for preview. For
 * delivery each program is compiled into a memory buffer, passed through the strict walk and only
 * then written as a packed file; one failure abandons the whole run. Preview makes a folder for
 * each program but compiles only the current one. Both look for a stop request before each program
 * and report progress as begin, one call per program, then end.
 */
#include "compiler/program_roads.h"

#include "compiler/compile_messages.h"
#include "compiler/compiled_layout.h"
#include "compiler/program_compiler.h"
#include "compiler/program_decoder.h"
#include "compiler/program_packer.h"
#include "compiler/simple_parts.h"
#include "model/fixed_text.h"
#include "platform/bounded_file.h"
#include "platform/link_safe_file.h"
#include "platform/log_sink.h"
#include "platform/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString program_folder_path(const QString& tmpFolder, int number) {
    return QDir(tmpFolder).filePath(QStringLiteral("prg%1").arg(number));
}

// An empty list gets no begin, yet the roads still call end, so the receiver must accept an end on
// its own.
void notify_begin(const RoadProgress& progress, int count) {
    if (progress.begin && count > 0)
        progress.begin(count);
}

void notify_program(const RoadProgress& progress, int index, const QString& name) {
    if (progress.program_started)
        progress.program_started(index, name);
}

void notify_end(const RoadProgress& progress) {
    if (progress.end)
        progress.end();
}

// The name as the road lists it: USB and cluster lists show what the ANSI code page keeps.
QString listed_name(const QString& name, DeliveryRoad road) {
    return road == DeliveryRoad::send ? name : text_codec::fromAnsi(text_codec::toAnsi(name));
}

} // namespace

// A controller must never be given a file that does not read back whole.
QString packed_program_fault(const QString& packedFile) {
    // A read failure is returned with the path in front; a refusal by the strict walk is returned
    // as the walk words it.
    const bounded_file::contents file = bounded_file::read(packedFile, compiled::max_file_bytes);
    if (!file.ok())
        return QStringLiteral("%1: %2").arg(packedFile, file.reason);
    return packed_program_error(file.bytes);
}

std::optional<QList<PackedProgram>>
compile_and_pack_programs(const play_list_struct& list, DeliveryRoad road, const QString& tmpFolder,
                          const CompileSources& sources, const RoadProgress& progress) {
    // This return comes before notify_begin, so no end is owed. The returns inside the loop each
    // call notify_end first.
    if (road != DeliveryRoad::cluster && check_region_overlap(list))
        return std::nullopt;
    QDir().mkpath(tmpFolder);
    const std::vector<program_struct*> programs =
        compiled::ring_members(list.first_program, list.program_count);
    notify_begin(progress, int(programs.size()));
    QList<PackedProgram> packed;
    for (size_t i = 0; i < programs.size(); ++i) {
        program_struct& program = *programs[i];
        const QString name = fixed_text(program.name);
        notify_program(progress, int(i), name);
        if (compile_stop_requested(sources)) {
            notify_end(progress);
            return std::nullopt;
        }
        // Folders and file names count from 1 while progress reports the index from 0: the first
        // program is index 0 and goes into prg1.
        const int number = int(i) + 1;
        const QString folder = program_folder_path(tmpFolder, number);
        // The packed file is built in memory as the parts are written, checked there by the
        // strict walk and written out whole.
        QByteArray bytes;
        // The last argument makes the compiler collect the packed image in `bytes` while it writes
        // the separate part files.
        const CompileStatus status = compile_program_file(
            program, folder, QStringLiteral("prg%1").arg(number), sources, &bytes);
        if (!status.ok) {
            notify_end(progress);
            return std::nullopt; // compile_program_file has told the user
        }
        const QString packedFile = packed_path_for(status.program_file);
        // Any packed file from an earlier run goes first, so a refused program leaves no old one
        // to be delivered.
        QFile::remove(packedFile);
        // The write is tried only when the walk found nothing wrong. A failed write fills the same
        // `error` and its partial file is removed, so the one test below handles both cases.
        QString error = packed_program_error(bytes);
        if (error.isEmpty() && !write_whole_file(packedFile, bytes, error))
            QFile::remove(packedFile);
        if (!error.isEmpty()) {
            notify_end(progress);
            show_message(compile_messages::programNotPacked(name, error));
            return std::nullopt;
        }
        PackedProgram entry;
        entry.name = listed_name(name, road);
        entry.packed_file = packedFile;
        // The buffer's size is also the file's, since write_whole_file succeeds only after setting
        // the file to that length.
        entry.size = bytes.size();
        entry.list_line = QStringLiteral("%1   ( %2 B )").arg(entry.name).arg(entry.size);
        packed << entry;
    }
    notify_end(progress);
    return packed;
}

std::optional<QString> compile_preview_program(const play_list_struct& list,
                                               const QString& tmpFolder,
                                               const CompileSources& sources,
                                               const RoadProgress& progress) {
    if (check_region_overlap(list))
        return std::nullopt;
    QDir().mkpath(tmpFolder);
    const std::vector<program_struct*> programs =
        compiled::ring_members(list.first_program, list.program_count);
    notify_begin(progress, int(programs.size()));
    // Stays empty when no index matches the current program or when its compile fails, and that is
    // how the caller learns of either.
    std::optional<QString> programFile;
    for (size_t i = 0; i < programs.size(); ++i) {
        const int number = int(i) + 1;
        notify_program(progress, int(i), fixed_text(programs[i]->name));
        // A stop seen after the current program was compiled still discards its result, so a
        // stopped run does not start a preview.
        if (compile_stop_requested(sources)) {
            programFile.reset();
            break;
        }
        const QString folder = program_folder_path(tmpFolder, number);
        // Made before the skip below, so programs that are not compiled get their folder too.
        link_safe_file::make_folder(folder);
        // current_program_index counts from 0, unlike `number`. The loop goes on after the match,
        // so progress still covers the remaining programs.
        if (int(i) != list.current_program_index)
            continue;
        const CompileStatus status = compile_program_file(
            *programs[i], folder, QStringLiteral("prg%1").arg(number), sources);
        if (status.ok)
            programFile = status.program_file;
    }
    notify_end(progress);
    return programFile;
}

QStringList preview_player_arguments(const QString& programFile, int rotation) {
    return {programFile, QStringLiteral("StayOnTop"), QString::number(rotation)};
}
