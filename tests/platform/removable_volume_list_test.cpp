#include "platform/removable_volume_list.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A device tree as the kernel shows it under /sys: each disk's folder with its `removable`
// flag and its partitions (which carry a `partition` file), and the block class linking
// every name to its place.
class FakeSysfs {
public:
    void addDisk(const QString& place, const QString& name, const char* removable,
                 const QStringList& partitions) {
        const QString disk = place + "/block/" + name;
        folder.write("sys/" + disk + "/removable", removable);
        link(name, disk);
        for (const QString& partition : partitions) {
            folder.write("sys/" + disk + "/" + partition + "/partition", "1");
            link(partition, disk + "/" + partition);
        }
    }
    QString root() const { return folder.file("sys"); }

private:
    void link(const QString& name, const QString& place) {
        QDir().mkpath(folder.file("sys/class/block"));
        QFile::link(folder.file("sys/" + place), folder.file("sys/class/block/" + name));
    }

    TempProgramFolder folder;
};

} // namespace

TEST(RemovableVolumes, JudgedByTheDiskTheyAreOn) {
    FakeSysfs sysfs;
    sysfs.addDisk("devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/host6/target6:0:0/6:0:0:0",
                  "sdb", "0", {"sdb1"});
    sysfs.addDisk("devices/pci0000:00/0000:00:1f.2/ata2/host1/target1:0:0/1:0:0:0", "sdc", "1",
                  {"sdc1"});
    sysfs.addDisk("devices/pci0000:00/0000:00:1f.2/ata1/host0/target0:0:0/0:0:0:0", "sda", "0",
                  {"sda1", "sda2"});
    const std::pair<const char*, bool> devices[] = {
        {"/dev/sdb1", true},  // on a USB bus
        {"/dev/sdb", true},   //
        {"/dev/sdc1", true},  // a card reader's removable disk
        {"/dev/sda2", false}, // the fixed disk
        {"/dev/sda", false},  //
        {"/dev/sdz1", false}, // unknown to the kernel
    };
    for (const auto& [device, removable] : devices)
        EXPECT_EQ(removable_volumes::is_removable_device(device, sysfs.root()), removable)
            << device;
}

TEST(RemovableVolumes, ShownAsRootLabelAndFileSystem) {
    EXPECT_EQ((removable_volume{"/media/user/KEY", "KEY", "vfat"}).display(),
              QStringLiteral("/media/user/KEY(KEY) - vfat"));
}
