// The compiled files of tmp/prg1/ as they are read back: the packer reads the program file
// and the parts its index names, and the USB export copies the packed file it made.  The
// input is the program file and, after marker lines, the part files pnl0.pnl, pnl1.pnl, …
// Whatever they hold, the packer either writes a packed file that is the program's head and
// index turned for packing followed by each part whole, with a check that makes its XOR 0,
// or leaves no packed file; it reads nothing outside the folder; and the USB set carries
// exactly the packed file.
#include "compiler/program_file_layout.h"
#include "compiler/program_packer.h"
#include "link/protocol/update_set.h"
#include "platform/byte_reader.h"

#include "fuzz_files.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace compiled;

uint8_t xor_of(const QByteArray& bytes) {
    uint8_t check = 0;
    for (const char c : bytes)
        check ^= uint8_t(c);
    return check;
}

bool plain_name(const QByteArray& name) {
    return !name.isEmpty() && !name.contains('/') && !name.contains('\\') && name != "." &&
           name != "..";
}

// What a packed file made of `program` and the parts in `folder` must be.
void check_packed(const QByteArray& program, const QString& folder, const QByteArray& packed) {
    if (xor_of(packed) != 0 || packed.size() < program_head_size ||
        packed.first(check_byte_offset) != program.first(check_byte_offset) ||
        packed.mid(check_byte_offset + 1, program_head_size - check_byte_offset - 1) !=
            program.mid(check_byte_offset + 1, program_head_size - check_byte_offset - 1))
        __builtin_trap();
    const int count = uint8_t(program[count_record::block.at + count_record::parts.at]);
    const ByteReader entries(packed);
    qint64 end = index_entry::at(count);
    for (int i = 0; i < count; ++i) {
        const qint64 at = index_entry::at(i);
        const QByteArray field =
            program.mid(at + index_entry::file_name.at, index_entry::file_name.size);
        const QByteArray name = field.left(field.indexOf('\0'));
        if (!plain_name(name))
            __builtin_trap();
        const QByteArray part = fuzz_files::read(folder + QString::fromLatin1(name));
        const qint64 offset = entries.number(at, index_entry::packed_offset);
        if (entries.number(at, index_entry::storage) != index_entry::storage_packed ||
            offset != end || packed.mid(offset, part.size()) != part)
            __builtin_trap();
        end += part.size();
    }
    if (end != packed.size())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> files = fuzz_files::split(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), max_parts + 1);
    const QString tmp = fuzz_files::fresh_folder();
    const QString folder = tmp + QStringLiteral("prg1/");
    const QString program = fuzz_files::write(folder, QStringLiteral("prg1.prg"), files[0]);
    for (qsizetype i = 1; i < files.size(); ++i)
        fuzz_files::write(folder, QStringLiteral("pnl%1.pnl").arg(i - 1), files[i]);
    // A part beside the folder, which no entry may reach.
    fuzz_files::write(tmp, QStringLiteral("outside.pnl"), "outside");

    QString error;
    const QString packedPath = packed_path_for(program);
    const bool packed = pack_program_file(program, error);
    if (packed != QFile::exists(packedPath) || packed != error.isEmpty())
        __builtin_trap();
    if (packed)
        check_packed(files[0], folder, fuzz_files::read(packedPath));

    update_set::choices chosen;
    chosen.programs = true;
    chosen.program_numbers = {1};
    update_set::sources from;
    from.program_files = {packedPath};
    const update_set::contents set = update_set::gather(chosen, from, control_card_struct{});
    if (set.error.isEmpty() != packed ||
        (packed && (set.files.size() != 2 || set.files[0].bytes != fuzz_files::read(packedPath))))
        __builtin_trap();
    return 0;
}
