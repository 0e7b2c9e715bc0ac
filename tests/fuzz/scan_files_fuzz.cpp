// The scan parameter files of zx/ as the screen parameters list them at start-up and send
// one, and as the USB export copies the one the card names.  The input is a scan file and,
// after marker lines, the folder's order.ini and the scan name a project gave the card; the
// file is installed as it stands and once more with its check made good, so that damaged
// and sound files both reach the list.
// Whatever they hold, the list names files of the folder, each once; what is sent is a
// sound file's first 1536 bytes; and the USB set carries a file of the folder or nothing.
#include "link/protocol/scan_parameter_files.h"
#include "link/protocol/update_set.h"

#include "fuzz_files.h"

#include <QSet>

#include <cstddef>
#include <cstdint>

namespace {

QByteArray with_good_check(QByteArray data) {
    if (data.size() < scan_parameter_files::data_size)
        data.append(QByteArray(scan_parameter_files::data_size - data.size(), '\0'));
    data[scan_parameter_files::check_offset] = 0;
    uint8_t check = 0;
    for (qsizetype i = 0; i < scan_parameter_files::data_size; ++i)
        check ^= uint8_t(data[i]);
    data[scan_parameter_files::check_offset] = char(check);
    return data;
}

void send_listed(const QString& folder, const QString& name) {
    const auto file = scan_parameter_files::read_for_sending(folder + name);
    if (file.state != scan_parameter_files::file_for_sending::status::ok ||
        file.data.size() != scan_parameter_files::data_size)
        __builtin_trap(); // a listed file that has not changed must be sent
    for (int i = 0; i < scan_parameter_files::block_count; ++i) {
        if (scan_parameter_files::block_frame(i, file.data).size() != 521)
            __builtin_trap();
    }
}

// The set's scan.cfg must be a file of the folder the card's name finds, byte for byte.
void copy_to_usb(const QString& zx, const QString& scanName, const QList<QByteArray>& installed) {
    update_set::choices chosen;
    chosen.scan = true;
    update_set::sources from;
    from.scan_folder = zx;
    control_card_struct card{};
    card.scan_name = scanName;
    const update_set::contents set = update_set::gather(chosen, from, card);
    if (!set.error.isEmpty())
        return;
    if (set.files.size() != 2 || set.files[0].name != update_set::scan_file_name ||
        !installed.contains(set.files[0].bytes) ||
        !scan_parameter_files::is_valid(set.files[0].bytes))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> files =
        fuzz_files::split(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), 3);
    const QString folder = fuzz_files::fresh_folder();
    const QString zx = folder + QStringLiteral("zx/");
    const QByteArray asFound = files[0];
    const QByteArray checked = with_good_check(asFound);
    fuzz_files::write(zx, QStringLiteral("as_found.zx"), asFound);
    fuzz_files::write(zx, QStringLiteral("checked.zx"), checked);
    if (files.size() > 1)
        fuzz_files::write(zx, QStringLiteral("order.ini"), files[1]);
    // A sound file beside the folder, which no name may reach.
    fuzz_files::write(folder, QStringLiteral("outside.zx"), with_good_check(QByteArray("out")));

    const scan_parameter_files::listing listed =
        scan_parameter_files::list(zx, QStringLiteral("*.zx"));
    if (listed.display_names.size() != listed.file_names.size() ||
        QSet<QString>(listed.file_names.begin(), listed.file_names.end()).size() !=
            listed.file_names.size() ||
        !listed.file_names.contains(QStringLiteral("checked.zx")))
        __builtin_trap();
    for (qsizetype i = 0; i < listed.file_names.size(); ++i) {
        const QString& name = listed.file_names[i];
        if (name != QStringLiteral("as_found.zx") && name != QStringLiteral("checked.zx"))
            __builtin_trap();
        if (listed.display_names[i].size() > scan_parameter_files::name_size)
            __builtin_trap();
        send_listed(zx, name);
        copy_to_usb(zx, listed.display_names[i], {asFound, checked});
    }
    // A project may name a scan file no listed file shows: the set then looks for a file of
    // that name, which must stay inside the folder.
    if (files.size() > 2)
        copy_to_usb(zx, QString::fromUtf8(files[2]), {asFound, checked});
    return 0;
}
