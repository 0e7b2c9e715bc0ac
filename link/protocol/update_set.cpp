/*
 * Builds in memory the files of a USB update set; nothing is written to disk here. gather is the
 * entry: it copies the chosen scan, program and firmware files after checking them, generates the
 * parameter file from the card, and ends with the line file that lists the contents. The first
 * file that fails ends the work with its reason. File names come from the same constants and the
 * same function for the line file and the list, so a change to one of them keeps both in step.
 */
#include "link/protocol/update_set.h"

#include "link/protocol/brightness_block.h"
#include "link/protocol/firmware_file.h"
#include "link/protocol/packed_program_limit.h"
#include "link/protocol/scan_parameter_files.h"
#include "link/protocol/screen_parameter_block.h"
#include "link/protocol/timed_switch_block.h"
#include "platform/bounded_file.h"
#include "platform/byte_fields.h"
#include "platform/text_codec.h"
#include "platform/translation.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

namespace update_set {

const QString folder_name = QStringLiteral("led");
const QString line_file_name = QStringLiteral("update.txt");
const QString parameter_file_name = QStringLiteral("para.cfg");
const QString scan_file_name = QStringLiteral("scan.cfg");
const QString firmware_file_name = QStringLiteral("firmware.app");

namespace {

// para.cfg opens with the signature of the compiled program files.
const QByteArray parameter_file_signature = QByteArrayLiteral("gui_sfpl");

// Either bytes or error is meaningful: callers test error, since a file may be refused without any
// bytes to show for it.
struct read_result {
    QByteArray bytes;
    QString error; // empty when read
};

read_result read_whole(const QString& path, qint64 bound) {
    bounded_file::contents file = bounded_file::read(path, bound);
    if (!file.ok())
        return {{}, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.reason)};
    return {std::move(file.bytes), {}};
}

// Both the master switch and the entry's own marker must be set. With the master switch off, three
// "off" lines are written whatever the entries hold.
bool entry_switched_on(const control_card_struct& card, int k) {
    return card.switch_enabled == 1 && card.switches[k].marker == timed_switch_block::used_marker;
}

QString switch_line(const control_card_struct& card, int k) {
    if (!entry_switched_on(card, k))
        return QStringLiteral("switch%1=off").arg(k);
    return QStringLiteral("switch%1=%2,%3")
        .arg(k)
        .arg(card.switches[k].on_minutes)
        .arg(card.switches[k].off_minutes);
}

// Programs 1 and 2 give "program=0,1,2," with clearing and "program=1,2," without. The comma after
// the last number belongs to the format. With an empty list and clearing, "program=0," is left.
QString program_line(const choices& chosen) {
    QString line = chosen.clear_first ? QStringLiteral("program=0,") : QStringLiteral("program=");
    for (const int n : chosen.program_numbers)
        line += QStringLiteral("%1,").arg(n);
    return line;
}

// The card's scan file read whole.  A name that can stand for no file inside the folder is
// told as the file missing there.
read_result read_scan_file(const QString& folder, const QString& scanName) {
    if (const std::optional<QString> path = scan_parameter_files::path_for_name(folder, scanName))
        return read_whole(*path, scan_parameter_files::max_file_bytes);
    const QString asked = folder + QLatin1Char('/') + scanName + QStringLiteral(".zx");
    // No file was opened on this path, so errno says nothing; the code for a missing file is given
    // to strerror directly.
    return {{},
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(asked),
                                         QString::fromLocal8Bit(std::strerror(ENOENT)))};
}

// Starts from a fresh result, so files gathered before the refusal are dropped and an error never
// travels with a partial set.
contents refused(const QString& error) {
    return {{}, error};
}

// Returns an empty text when the firmware may be used. The file's state is settled first, because
// the type code is compared only for an image that was read and passed its check.
QString firmware_refusal(const firmware_file::image& file, int expectedType) {
    switch (file.state) {
    case firmware_file::image::status::unreadable:
        return file.refusal.isEmpty() ? file.error : file.refusal;
    case firmware_file::image::status::malformed:
    case firmware_file::image::status::bad_check:
        return QStringLiteral("File Type Error!");
    case firmware_file::image::status::ok:
        break;
    }
    return file.type_code == expectedType ? QString()
                                          : QStringLiteral("Controller type unmatch !!!");
}

} // namespace

QString program_file_name(int number) {
    return QStringLiteral("prg%1.prz").arg(number);
}

// The check byte goes in last: it is computed over the whole file, so any byte changed after it
// would break the XOR of 0.
QByteArray parameter_file(const control_card_struct& card) {
    QByteArray file(parameter_file_size, '\0');
    byte_fields::put_bytes(file, 0, parameter_file_signature);
    screen_parameter_block::put_fields(file, screen_parameter_block::from_card(card));
    byte_fields::store_check_byte(file, screen_parameter_block::check_offset);
    return file;
}

// The order of these blocks is the order of the lines in the file. With no choice made, the result
// is still "ver=1.0" and "end".
QStringList lines(const choices& chosen, const control_card_struct& card) {
    QStringList out{QStringLiteral("ver=1.0")};
    // A clock of 5 March 2024, 14:07:09 gives "time=2024-03-05,14:07:09".
    if (chosen.clock)
        out << QStringLiteral("time=%1,%2")
                   .arg(chosen.clock->date().toString(QStringLiteral("yyyy-MM-dd")),
                        chosen.clock->time().toString(QStringLiteral("HH:mm:ss")));
    if (chosen.parameters)
        out << QStringLiteral("parameter=") + parameter_file_name;
    if (chosen.scan)
        out << QStringLiteral("scan=") + scan_file_name;
    if (chosen.brightness)
        out << QStringLiteral("brightness=%1").arg(brightness_block::manual_level(card.brightness));
    // Three lines come out even for unused entries, which are written as "off" and not left out.
    if (chosen.timed_switch) {
        for (int k = 0; k < timed_switch_block::entry_count; ++k)
            out << switch_line(card, k);
    }
    if (chosen.programs)
        out << program_line(chosen);
    if (chosen.firmware)
        out << QStringLiteral("firmware=") + firmware_file_name;
    out << QStringLiteral("end");
    return out;
}

// The last line gets its CR LF too. Conversion to ANSI happens here, so lines can be handled as
// Unicode text up to this point.
QByteArray line_file(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines)
        out += text_codec::toAnsi(line) + "\r\n";
    return out;
}

// Files are appended in a fixed order: parameters, scan, programs, firmware, line file. An error
// means that files is empty, so callers must look at error before using the list.
contents gather(const choices& chosen, const sources& from, const control_card_struct& card) {
    contents out;
    if (chosen.parameters)
        out.files << update_set_file{parameter_file_name, parameter_file(card)};
    if (chosen.scan) {
        const read_result scan = read_scan_file(from.scan_folder, card.scan_name);
        // The read error is reported before the validity test; otherwise a file that could not be
        // read would be called damaged.
        if (!scan.error.isEmpty())
            return refused(scan.error);
        if (!scan_parameter_files::is_valid(scan.bytes))
            return refused(
                translation::text(QStringLiteral("Message"), QStringLiteral("ScanFileDamaged"),
                                  QStringLiteral("The scan parameter file %1 is damaged!"),
                                  QStringLiteral("扫描参数配置文件 %1 已损坏!"))
                    .arg(card.scan_name));
        out.files << update_set_file{scan_file_name, scan.bytes};
    }
    if (chosen.programs) {
        // The index pairs the two lists, while the number names the file: if program_numbers
        // starts with 3, program_files[0] becomes prg3.prz. value(i) gives an empty path, not an
        // access past the end, when program_files is shorter.
        for (qsizetype i = 0; i < chosen.program_numbers.size(); ++i) {
            // The controller takes from the disk what it takes over the link: no more of a
            // program is read.
            const QString path = from.program_files.value(i);
            const bounded_file::contents program =
                bounded_file::read(path, packed_program_limit::max_size);
            // Tested ahead of the general failure, which would also catch it but show the plain
            // read error with the path.
            if (program.failed == bounded_file::failure::too_large)
                return refused(packed_program_limit::too_large_message());
            if (!program.ok())
                return refused(
                    QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), program.reason));
            out.files << update_set_file{program_file_name(chosen.program_numbers[i]),
                                         program.bytes};
        }
    }
    if (chosen.firmware) {
        // An unset path and a file that is gone share one message, before the reader is tried.
        if (from.firmware_file.isEmpty() || !QFile::exists(from.firmware_file))
            return refused(QStringLiteral("程序文件不存在!"));
        const firmware_file::image firmware = firmware_file::read(from.firmware_file);
        if (const QString refusal = firmware_refusal(firmware, from.firmware_type);
            !refusal.isEmpty())
            return refused(refusal);
        out.files << update_set_file{firmware_file_name, firmware.bytes};
    }
    // Reached only when no chosen file was refused, so the lines name nothing that is absent from
    // the set.
    out.files << update_set_file{line_file_name, line_file(lines(chosen, card))};
    return out;
}

} // namespace update_set
