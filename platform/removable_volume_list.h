#pragma once

#include <QList>
#include <QString>

// One mounted volume an update set can be written to: where it is mounted, its label and
// its file system's name.
struct removable_volume {
    QString root;
    QString label;
    QString file_system;

    // "%s(%s) - %s": root, label, file system.
    QString display() const;
};

// The removable volumes that are mounted, behind an interface so that tests can offer a
// folder of their own.
class RemovableVolumeList {
public:
    virtual ~RemovableVolumeList() = default;
    virtual QList<removable_volume> volumes() const = 0;

    // Mounted, writable volumes whose block device is removable or on USB.
    static const RemovableVolumeList& system();
};

class FixedRemovableVolumeList : public RemovableVolumeList {
public:
    explicit FixedRemovableVolumeList(QList<removable_volume> volumes)
        : m_volumes(std::move(volumes)) {}
    QList<removable_volume> volumes() const override { return m_volumes; }

private:
    QList<removable_volume> m_volumes;
};

namespace removable_volumes {

// Whether the block device `device` (such as /dev/sdb1) is removable or hangs on a USB bus,
// as the kernel's device tree under `sysfs` tells: a partition is judged by its disk.
bool is_removable_device(const QString& device, const QString& sysfs = QStringLiteral("/sys"));

} // namespace removable_volumes
