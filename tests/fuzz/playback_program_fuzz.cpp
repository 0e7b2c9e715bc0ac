// A program file (.prg) the player is given, with the part files beside it, read by the
// decoder's own part loader from the folder.  The input is the program file and, after
// marker lines, the part files pnl0.pnl, pnl1.pnl, … of its folder; a part file of the same
// bytes lies beside the folder, where no entry may reach.  Whatever the entries name, the
// player's road keeps what a loader that knows exactly the files of the folder keeps, in
// both modes, and draws the same frame from it.
#include "compiler/program_decoder.h"
#include "compiler/program_file_layout.h"
#include "player/playback_frame.h"
#include "player/playback_program.h"

#include "fuzz_application.h"
#include "fuzz_files.h"

#include <QHash>

#include <cstddef>
#include <cstdint>

namespace {

// A small frame of the program, so that every input is drawn quickly.
QImage frame_of(const DecodedProgram& decoded) {
    PlaybackProgram program;
    program.decoded = decoded;
    program.sign_size = playable_sign_size(decoded.width % 97, decoded.height % 61);
    return render_sign_frame(program, 5000, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
}

bool same_parts(const DecodedProgram& a, const DecodedProgram& b) {
    if (a.name != b.name || a.schedule != b.schedule || a.width != b.width ||
        a.height != b.height || a.parts.size() != b.parts.size())
        return false;
    for (qsizetype i = 0; i < a.parts.size(); ++i) {
        const DecodedPart& p = a.parts[i];
        const DecodedPart& q = b.parts[i];
        if (p.type != q.type || p.file_name != q.file_name || p.size != q.size ||
            p.name != q.name || p.x != q.x || p.y != q.y || p.width != q.width ||
            p.height != q.height || p.content_width != q.content_width ||
            p.content_height != q.content_height || p.text_bytes != q.text_bytes)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> files =
        fuzz_files::split(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)),
                          compiled::max_parts + 1);
    const QString tmp = fuzz_files::fresh_folder();
    const QString folder = tmp + QStringLiteral("prg1/");
    QHash<QString, QByteArray> known;
    known.insert(QStringLiteral("prg1.prg"), files[0]);
    const QString program = fuzz_files::write(folder, QStringLiteral("prg1.prg"), files[0]);
    for (qsizetype i = 1; i < files.size(); ++i) {
        const QString name = QStringLiteral("pnl%1.pnl").arg(i - 1);
        fuzz_files::write(folder, name, files[i]);
        known.insert(name, files[i]);
    }
    if (files.size() > 1)
        fuzz_files::write(tmp, QStringLiteral("outside.pnl"), files[1]);
    const PartLoader knownFiles = [&known](const QString& name) -> std::optional<QByteArray> {
        const auto found = known.constFind(name);
        return found == known.cend() ? std::nullopt : std::optional<QByteArray>(*found);
    };

    const PlaybackProgram played = load_playback_program(program);
    const DecodeResult expected = decode_program_file(files[0], knownFiles, DecodeMode::lenient);
    if (!same_parts(played.decoded, expected.program) ||
        played.sign_size != playable_sign_size(expected.program.width, expected.program.height) ||
        frame_of(played.decoded) != frame_of(expected.program))
        __builtin_trap();

    const DecodeResult strict = decode_program_path(program, DecodeMode::strict);
    const DecodeResult strictExpected =
        decode_program_file(files[0], knownFiles, DecodeMode::strict);
    if (strict.ok != strictExpected.ok || strict.error != strictExpected.error)
        __builtin_trap();
    return 0;
}
