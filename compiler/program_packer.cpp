/*
 * Turns a program file and its parts into one packed block, either from disk through
 * pack_program_file or from a buffer already filled by the compiler through finish_packed_program.
 * Both send the index through packed_index, so offsets are worked out the same way on either path.
 * The disk path checks the head and each entry first, then gathers the parts in memory and writes
 * the file at the end. The check byte is stored last, once the head, index and parts are in place.
 */
#include "compiler/program_packer.h"

#include "compiler/compile_messages.h"
#include "compiler/program_file_layout.h"
#include "platform/bounded_file.h"
#include "platform/byte_reader.h"
#include "platform/link_safe_file.h"
#include "platform/log_sink.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

using namespace compiled;

namespace {

constexpr qint64 chunk_size = 4096;

// A part name from an entry: a plain file name inside the program's folder.
bool plain_part_name(const QString& name) {
    // An empty name would make the path the folder itself, while a separator or ".." could lead
    // out of it.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && name != QStringLiteral(".") &&
           name != QStringLiteral("..");
}

// The count is one byte at offset 161 of the head (160 + 1), so it can reach 255; callers have to
// bound it themselves.
int part_count(const QByteArray& head) {
    return int(ByteReader(head).number(count_record::block.at, count_record::parts));
}

// A program file's index turned into the packed file's: each entry's storage packed and its
// offset set, the parts following the index in entry order.
QByteArray packed_index(const QByteArray& entries, int parts) {
    // The sizes are read from the untouched copy while the packed one is changed. The first part
    // starts right after the index and each later one where its predecessor ends: with two parts
    // of 100 and 50 bytes, the offsets are 176 + 2 * 32 = 240 and 340.
    QByteArray packed = entries;
    const ByteReader index(entries);
    qint64 offset = index_entry::at(parts);
    for (int i = 0; i < parts; ++i) {
        const int at = i * index_entry::size;
        put(packed, in_record(at, index_entry::storage), index_entry::storage_packed);
        put(packed, in_record(at, index_entry::packed_offset), uint32_t(offset));
        offset += index.number(at, index_entry::part_size);
    }
    return packed;
}

// A part that passed the entry checks, with the size its entry gives; append_part holds the file
// to that size again.
struct PackedPart {
    QString path;
    qint64 size;
};

// Appends the file to the packed file; false unless exactly `size` bytes went.
bool append_part(QByteArray& packed, const PackedPart& part, QString& error) {
    // The size beforehand is kept so that only the bytes this call adds are counted.
    const qsizetype before = packed.size();
    const bounded_file::outcome read = bounded_file::append(part.path, part.size, packed);
    // A file longer than its entry says is not an open failure: it falls through to the length
    // message below, as does one that came out short.
    if (!read.ok() && read.failed != bounded_file::failure::too_large) {
        error = QStringLiteral("无法打开 ") + part.path;
        return false;
    }
    if (!read.ok() || packed.size() - before != part.size) {
        error = compile_messages::lengthMismatch(part.path);
        return false;
    }
    return true;
}

} // namespace

// The byte at `position` is left out of the sum, so its old value does not matter and running this
// twice gives the same result. For the bytes 12 34 FF (hex) with position 2, the stored byte is 12
// ^ 34 = 26. The position must lie inside the file, so the write replaces a byte and never
// lengthens the file.
bool fix_file_xor_checksum(const QString& path, qint64 position) {
    QFile file;
    if (!link_safe_file::open_in_place(file, path) || position < 0 || position >= file.size()) {
        show_message(QStringLiteral("生成文件失败!"));
        return false;
    }
    uint8_t acc = 0;
    qint64 at = 0;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(chunk_size);
        if (chunk.isEmpty())
            break;
        for (qsizetype i = 0; i < chunk.size(); ++i) {
            // `at` is the file offset of the chunk's first byte, which makes at + i the offset of
            // the byte itself.
            if (at + i != position)
                acc ^= uint8_t(chunk[i]);
        }
        at += chunk.size();
    }
    const char byte = char(acc);
    if (!file.seek(position) || file.write(&byte, 1) != 1 || !file.flush()) {
        show_message(QStringLiteral("生成文件失败!"));
        return false;
    }
    return true;
}

QString packed_path_for(const QString& programFile) {
    // Only the last extension is replaced: "a.b.prg" becomes "a.b.prz".
    const QFileInfo info(programFile);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".prz");
}

bool pack_program_file(const QString& programFile, QString& error) {
    const QString packedPath = packed_path_for(programFile);
    // Removed before any check, so that a refusal further down does not leave an earlier packed
    // file looking current.
    QFile::remove(packedPath);
    // The program file is its head and an index entry per part, nothing after them.
    const bounded_file::contents program =
        bounded_file::read(programFile, index_entry::at(max_parts));
    // The read is limited to 176 + 16 * 32 = 688 bytes, the largest valid program file. A longer
    // one is reported as damaged below, not as unreadable.
    if (!program.ok() && program.failed != bounded_file::failure::too_large) {
        error = QStringLiteral("无法打开 ") + programFile;
        return false;
    }
    const QByteArray head = program.bytes.left(program_head_size);
    if (!program.ok() || head.size() != program_head_size || !head.startsWith(signature)) {
        error = compile_messages::programFileDamaged(programFile);
        return false;
    }
    const int parts = part_count(head);
    if (parts > max_parts) {
        error = compile_messages::programFileDamaged(programFile);
        return false;
    }
    const QByteArray entries = program.bytes.sliced(program_head_size);
    // The length must match the count exactly: three parts need 96 index bytes, 272 in all. This
    // also keeps the index reads below within the data.
    if (entries.size() != parts * index_entry_size) {
        error = compile_messages::programFileDamaged(programFile);
        return false;
    }

    const QString folder = QFileInfo(programFile).path() + QLatin1Char('/');
    std::vector<PackedPart> packedParts;
    const ByteReader index(entries);
    for (int i = 0; i < parts; ++i) {
        const int at = i * index_entry::size;
        // An entry already marked as packed holds an offset where the name would be, so it cannot
        // be read as a file name.
        if (index.number(at, index_entry::storage) != index_entry::storage_file) {
            error = compile_messages::programFileDamaged(programFile);
            return false;
        }
        const QByteArray rawName = index.bytes(at, index_entry::file_name);
        // Without a terminator indexOf gives -1 and left(-1) an empty array, so a name filling all
        // 16 bytes is refused as empty.
        const QString name = QString::fromLatin1(rawName.left(rawName.indexOf('\0')));
        const QString path = folder + name;
        if (!plain_part_name(name) || !QFileInfo(path).isFile()) {
            error = QStringLiteral("无法打开 ") + path;
            return false;
        }
        const qint64 size = QFileInfo(path).size();
        // The offsets are summed from the entries' sizes, so a part of another length would shift
        // each part after it.
        if (size != qint64(index.number(at, index_entry::part_size))) {
            error = compile_messages::lengthMismatch(path);
            return false;
        }
        packedParts.push_back({path, size});
    }
    const QByteArray packedEntries = packed_index(entries, parts);

    QByteArray packed = head + packedEntries;
    for (const PackedPart& part : packedParts) {
        if (!append_part(packed, part, error))
            return false;
    }
    store_check_byte(packed);
    if (!link_safe_file::write_replacing(packedPath, packed)) {
        error = compile_messages::writeFailed(packedPath);
        return false;
    }
    return true;
}

// Precondition: `packed` already starts with room for exactly the head and index, 240 bytes for
// two parts. The replacement has that same length, so the parts stay at the offsets the index
// gives them. Nothing is validated here; the program file must hold an entry for each part it
// counts.
void finish_packed_program(const QByteArray& programFile, QByteArray& packed) {
    const int parts = part_count(programFile);
    const qint64 indexEnd = index_entry::at(parts);
    QByteArray head =
        programFile.left(program_head_size) +
        packed_index(programFile.mid(program_head_size, indexEnd - program_head_size), parts);
    // The copied check byte belongs to the program file's own bytes, so it is cleared before the
    // packed file's is stored.
    put(head, header::check, 0);
    packed.replace(0, head.size(), head);
    store_check_byte(packed);
}
