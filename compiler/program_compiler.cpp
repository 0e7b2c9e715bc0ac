/*
 * Compiles one program into a folder: a .pnl file for each part and a .prg file that indexes them,
 * with the same parts optionally gathered in one packed byte array. compile_program_file first
 * works out the content rectangles, which the region writers and the index both read. It then
 * writes the program border, the regions, the region borders and the speech, noting an index entry
 * after each, and builds the .prg from those entries. A part that fails ends the compile; a stop
 * asked for by the user ends it without a message.
 */
#include "compiler/program_compiler.h"

#include "compiler/border_part_layout.h"
#include "compiler/compile_messages.h"
#include "compiler/image_text_part.h"
#include "compiler/part_output.h"
#include "compiler/program_file_layout.h"
#include "compiler/program_packer.h"
#include "compiler/simple_parts.h"
#include "compiler/template_part.h"
#include "model/border_rows.h"
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "platform/link_safe_file.h"
#include "platform/log_sink.h"
#include "platform/text_codec.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

using namespace compiled;

namespace {

struct Rect {
    int x, y, width, height;
};

// One part as the index will list it. Entries are gathered while the parts are written, because a
// region's size is known only afterwards, and their order is the order of the index.
struct IndexEntry {
    char type;
    Rect rect;
    qint64 size;
    QString file;
};

std::vector<window_struct*> regions_of(const program_struct& program) {
    return ring_members(program.first_window, program.window_count);
}

// The comparisons are strict, so regions that merely touch do not overlap: with a at left 0 and
// width 64, and b at left 64, the test 64 < 64 fails.
bool overlaps(const window_struct& a, const window_struct& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// A date's year, month and day, or a time's hour, minute and second, each modulo 100;
// months count from 0.
void put_three(QByteArray& block, field at, const uint16_t (&parts)[3], bool date) {
    // The date 2024, 3, 15 is stored as 24, 2, 15, while the time 8, 30, 0 is stored unchanged.
    put8(block, at.at, parts[0] % 100);
    put8(block, at.at + 1, uint32_t(parts[1] % 100) - (date ? 1 : 0));
    put8(block, at.at + 2, parts[2] % 100);
}

QByteArray schedule_block(const program_struct& program) {
    namespace f = schedule;
    // The block starts as zeros, so bytes that no field below covers go out as zero. The other
    // blocks built here rely on the same.
    QByteArray block(f::block.size, '\0');
    put(block, f::time_type, program.time_type);
    put_three(block, f::start_date, program.start_date, true);
    put_three(block, f::end_date, program.end_date, true);
    put_three(block, f::start_time, program.start_time, false);
    put_three(block, f::end_time, program.end_time, false);
    put(block, f::week, program.week);
    return block;
}

QByteArray screen_block_bytes(const program_struct& program, const control_card_struct& card,
                              int border) {
    namespace f = screen_block;
    QByteArray block(f::block.size, '\0');
    put(block, f::width, uint32_t(card.width));
    put(block, f::height, uint32_t(card.height));
    put(block, f::colour_mode, card.colour_mode);
    put(block, f::play_mode, program.play_mode);
    put(block, f::play_counts, uint32_t(program.play_counts));
    put(block, f::first_one, 1);
    // This is the offset by which the regions are moved inwards, 0 for a program without a border.
    put(block, f::border_width, uint32_t(border));
    put(block, f::second_one, 1);
    return block;
}

QByteArray count_record_bytes(int parts, const control_card_struct& card) {
    namespace f = count_record;
    QByteArray record(f::block.size, '\0');
    put(record, f::marker, line_marker);
    put(record, f::parts, uint32_t(parts));
    put(record, f::width, uint32_t(card.width));
    put(record, f::height, uint32_t(card.height));
    return record;
}

QByteArray index_entry_bytes(const IndexEntry& entry) {
    namespace f = index_entry;
    QByteArray bytes(f::size, '\0');
    put(bytes, f::marker, page_marker);
    put(bytes, f::type, uint8_t(entry.type));
    put(bytes, f::x, uint32_t(entry.rect.x));
    put(bytes, f::y, uint32_t(entry.rect.y));
    put(bytes, f::width, uint32_t(entry.rect.width));
    put(bytes, f::height, uint32_t(entry.rect.height));
    put(bytes, f::part_size, uint32_t(entry.size));
    put(bytes, f::storage, f::storage_file);
    // The name is cut after its conversion, so the limit counts bytes and not characters. A
    // shorter name keeps the zeros behind it.
    put_bytes(bytes, f::file_name.at, text_codec::toAnsi(entry.file).left(f::max_file_name));
    return bytes;
}

QString part_name(int number) {
    return QStringLiteral("pnl%1").arg(number);
}

// Logs and shows the reason, then returns a status whose ok is left at its default. A stop by the
// user must not come through here, or a box would open for it.
CompileStatus failed(const QString& programName, const QString& reason) {
    CompileStatus status;
    status.message = compile_messages::programFailed(programName, reason);
    // The box is gone once answered; the log keeps which program failed and why.
    log_prompt(log_colour::red, status.message);
    show_message(status.message);
    return status;
}

} // namespace

// Compares the outer rectangles, borders included, and returns true at the first overlapping pair,
// after naming it to the user. The walk ends at the program count or at a null pointer, whichever
// comes first, so an empty list gives false.
bool check_region_overlap(const play_list_struct& list) {
    program_struct* program = list.first_program;
    for (int p = 0; program && p < list.program_count; ++p, program = program->next) {
        const std::vector<window_struct*> regions = regions_of(*program);
        for (window_struct* a : regions) {
            for (window_struct* b : regions) {
                if (a != b && overlaps(*a, *b)) {
                    show_message(QStringLiteral("[ %1 ] 的 [ %2 ] 与 [ %3 ] 重叠,请重新修改!")
                                     .arg(fixed_text(program->name), fixed_text(a->name),
                                          fixed_text(b->name)));
                    return true;
                }
            }
        }
    }
    return false;
}

// Returns whether the region's own border fits; if it does not, the content takes the whole
// region. With left 10, width 64, frame width 3 and a program border of 2, a fitting border gives
// inner_left 15 and inner_width 58, otherwise 12 and 64.
bool compute_content_rectangle(window_struct& region, int programBorder) {
    const bool fits = border_fits(region.width, region.height, region.frame_width);
    const int g = fits ? region.frame_width : 0;
    region.inner_left = region.left + programBorder + g;
    region.inner_top = region.top + programBorder + g;
    region.inner_width = region.width - 2 * g;
    region.inner_height = region.height - 2 * g;
    return fits;
}

// Needs the content rectangle computed beforehand. What the image and subtitle writers return is
// not looked at here: a failure is kept in `out`, and the caller has to ask it.
void write_region_part(window_struct& region, PartOutput& out, const CompileSources& sources,
                       uint8_t colourMode) {
    switch (region.kind) {
    case kind_image_text:
        write_image_region_part(region, out, sources, colourMode);
        break;
    case kind_subtitle:
        write_subtitle_region_part(region, out, sources);
        break;
    case kind_dial:
        write_dial_region_part(region, out, sources, colourMode);
        break;
    case kind_dynamic_font:
        write_dyzk_region_part(region, out);
        break;
    case kind_dynamic_draw:
        write_dydraw_region_part(region, out);
        break;
    case kind_time:
    case kind_timer:
    case kind_sensor:
    case kind_multi_function:
        write_template_region_part(region, out, sources);
        break;
    default:
        break; // festival regions and unknown kinds leave an empty file
    }
}

// Returns the part's length, or -1 with the reason in `error`. A length of 0 is a success: a kind
// without a writer still gets its empty file and its index entry.
qint64 write_region_part_file(window_struct& region, const QString& folder, const QString& name,
                              const CompileSources& sources, uint8_t colourMode, QString& error,
                              QByteArray* packed) {
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".pnl");
    if (packed) {
        // Made in memory after the parts before it, then written out whole.
        const qsizetype start = packed->size();
        PartOutput out(*packed);
        write_region_part(region, out, sources, colourMode);
        const QByteArrayView bytes = out.bytes();
        // A part that failed while being made is not written to its file, since the right-hand
        // side is then skipped.
        if (out.failed() || !write_whole_file(path, bytes, error)) {
            if (out.failed())
                error = out.error();
            // Takes this part off again, so that `packed` ends where it did before the call.
            packed->truncate(start);
            return -1;
        }
        return bytes.size();
    }
    QFile file;
    if (!link_safe_file::open_in_place(file, path)) {
        error = compile_messages::cannotCreate(path);
        return -1;
    }
    PartOutput out(file);
    write_region_part(region, out, sources, colourMode);
    // Flushing comes first so that buffered bytes reach the file before its length is set. The
    // resize then drops anything beyond the bytes written, such as the tail of a longer file that
    // was there before.
    if (!out.failed() && (!file.flush() || !file.resize(out.written())))
        out.fail(compile_messages::writeFailed(path));
    file.close();
    if (out.failed()) {
        error = out.error();
        return -1;
    }
    // Asked of the file system after closing, so the index records the length the file really has.
    const qint64 length = QFileInfo(path).size();
    if (length != out.written()) {
        error = compile_messages::lengthMismatch(path);
        return -1;
    }
    return length;
}

CompileStatus compile_program_file(program_struct& program, const QString& folder,
                                   const QString& name, const CompileSources& sources,
                                   QByteArray* packed) {
    const QString programName = fixed_text(program.name);
    if (!program.play_list)
        return failed(programName, compile_messages::noScreenParameters());
    const control_card_struct& card = program.play_list->card;
    const std::vector<window_struct*> regions = regions_of(program);
    if (int(regions.size()) > max_regions_per_program)
        return failed(programName, compile_messages::tooManyRegions());

    const bool programBorder = program.frame != 0;
    const int offset = programBorder ? program.frame_width : 0;
    // This loop does two jobs: it sets every region's content rectangle, which must happen before
    // any part is written, and it counts the borders that will become parts.
    int fittingBorders = 0;
    for (window_struct* region : regions)
        fittingBorders += compute_content_rectangle(*region, offset) ? 1 : 0;
    const bool speech = program.tts.enable != 0;
    // Has to equal the number of entries gathered below, because the packed index gets its room
    // from it. A program border, three regions of which two have fitting borders, and speech make
    // 1 + 3 + 2 + 1 = 7.
    const int parts =
        (programBorder ? 1 : 0) + int(regions.size()) + fittingBorders + (speech ? 1 : 0);
    if (parts > max_parts) {
        return failed(programName, compile_messages::tooManyParts(parts, max_parts));
    }
    if (!link_safe_file::make_folder(folder))
        return failed(programName, compile_messages::cannotCreate(folder));

    // Replaces whatever `packed` held. It must come before the first part, as the parts are
    // appended behind this room.
    if (packed) // room for the head and the index, filled once the parts are written
        *packed = QByteArray(index_entry::at(parts), '\0');
    std::vector<IndexEntry> entries;
    QString error;
    if (programBorder) {
        if (!write_frame_part_file(program_border_block(program, card.width, card.height), folder,
                                   part_name(0), error, packed))
            return failed(programName, error);
        entries.push_back({type_border,
                           {0, 0, card.width, card.height},
                           border_part_size,
                           part_name(0) + QStringLiteral(".pnl")});
    }
    // Regions count from 1 even without a program border, so number 0 is kept for that border.
    // Three regions take 1 to 3, and the first region border then takes 4.
    int number = 1;
    for (window_struct* region : regions) {
        if (sources.region_started)
            sources.region_started(fixed_text(region->name));
        const qint64 size = write_region_part_file(*region, folder, part_name(number), sources,
                                                   card.colour_mode, error, packed);
        // The stop is tested before the failure, because a writer that was stopped also yields -1,
        // with an empty reason.
        if (size < 0 && compile_stop_requested(sources))
            return CompileStatus{}; // stopped by the user, who needs no reason
        if (size < 0)
            return failed(programName, error);
        entries.push_back(
            {part_type_for_kind(region->kind),
             {region->inner_left, region->inner_top, region->inner_width, region->inner_height},
             size,
             part_name(number) + QStringLiteral(".pnl")});
        ++number;
    }
    // A second pass, so that all region borders follow all regions in the numbering and the index.
    // The test must match the one in compute_content_rectangle, or the count made above would be
    // wrong.
    for (window_struct* region : regions) {
        if (!border_fits(region->width, region->height, region->frame_width))
            continue;
        if (!write_frame_part_file(region_border_block(*region), folder, part_name(number), error,
                                   packed))
            return failed(programName, error);
        // A border is listed with the region's outer rectangle, so the program border's offset is
        // added here; the content rectangle used for the region's own entry already includes it.
        entries.push_back(
            {type_border,
             {region->left + offset, region->top + offset, region->width, region->height},
             border_part_size,
             part_name(number) + QStringLiteral(".pnl")});
        ++number;
    }
    if (speech) {
        const int speechNumber = number + (programBorder ? 1 : 0);
        const qint64 size =
            write_tts_part_file(program, folder, part_name(speechNumber), error, packed);
        if (size < 0)
            return failed(programName, error);
        entries.push_back(
            {type_speech, {0, 0, 0, 0}, size, part_name(speechNumber) + QStringLiteral(".pnl")});
    }

    QByteArray bytes = file_header(kind_program, 0) + name_field(programName) +
                       schedule_block(program) + screen_block_bytes(program, card, offset) +
                       count_record_bytes(int(entries.size()), card);
    for (const IndexEntry& entry : entries)
        bytes += index_entry_bytes(entry);
    // Stored once the header and the index are complete and before either use of the bytes, so the
    // file and the packed program get the same ones.
    store_check_byte(bytes);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".prg");
    if (!write_whole_file(path, bytes, error))
        return failed(programName, error);
    // Reached only when every file has been written. After an earlier failure `packed` may hold
    // just the zeroed room and some of the parts, so it is of use only when ok is set.
    if (packed)
        finish_packed_program(bytes, *packed);

    CompileStatus status;
    status.ok = true;
    status.program_file = path;
    status.part_count = int(entries.size());
    return status;
}
