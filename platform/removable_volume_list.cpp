/*
 * Walks the mounted volumes and keeps the writable ones whose /dev/ node sysfs shows to be on USB
 * or removable. The device's name leads to its entry under class/block, whose resolved path and
 * attribute files decide.
 */
#include "platform/removable_volume_list.h"

#include "platform/bounded_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

QString removable_volume::display() const {
    // The three-argument arg() substitutes in one pass, so a label containing "%3" is left as it
    // is.
    return QStringLiteral("%1(%2) - %3").arg(root, label, file_system);
}

namespace removable_volumes {

namespace {

QByteArray read_flag(const QString& path) {
    return bounded_file::read_start(path, 8).bytes.trimmed();
}

} // namespace

bool is_removable_device(const QString& device, const QString& sysfs) {
    const QFileInfo node(device);
    // A link to a device node is followed to the kernel's own name, which is what class/block
    // lists.
    const QString name = QFileInfo(node.exists() ? node.canonicalFilePath() : device).fileName();
    if (name.isEmpty())
        return false;
    // The block class links each device to its place in the device tree.
    const QString place =
        QFileInfo(sysfs + QStringLiteral("/class/block/") + name).canonicalFilePath();
    if (place.isEmpty())
        return false;
    if (place.contains(QStringLiteral("/usb")))
        return true;
    const bool partition = QFileInfo::exists(place + QStringLiteral("/partition"));
    // A partition's folder lies inside its disk's: .../block/sdb/sdb1 gives .../block/sdb, where
    // the removable attribute is.
    const QString disk = partition ? QFileInfo(place).path() : place;
    return read_flag(disk + QStringLiteral("/removable")) == "1";
}

} // namespace removable_volumes

namespace {

class SystemRemovableVolumeList : public RemovableVolumeList {
public:
    QList<removable_volume> volumes() const override {
        QList<removable_volume> found;
        for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
            if (!volume.isValid() || !volume.isReady() || volume.isReadOnly())
                continue;
            const QString device = QString::fromLocal8Bit(volume.device());
            if (!device.startsWith(QStringLiteral("/dev/")) ||
                !removable_volumes::is_removable_device(device))
                continue;
            found.append(
                {volume.rootPath(), volume.name(), QString::fromLatin1(volume.fileSystemType())});
        }
        return found;
    }
};

} // namespace

const RemovableVolumeList& RemovableVolumeList::system() {
    static const SystemRemovableVolumeList list;
    return list;
}
