/*
 * Checks on a real folder how a new update set replaces an old one. Each test prepares the folder
 * under a temporary root, calls write with the same three-file set, then reads the disk back. The
 * cases cover plain replacement, missing parent folders, links planted where the writer works, and
 * failures before and during the moves. Together they expect contents to go to temporary names
 * first and update.txt to be there only beside a complete set, old or new.
 */
#include "link/transport/update_set_writer.h"
#include "support/planted_links.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QList<update_set_file> new_set() {
    // The line file stays last in this list, because the test of missing parent folders fetches it
    // with last().
    return {{"prg1.prz", "new program 1"},
            {"prg2.prz", "new program 2"},
            {"update.txt", "ver=1.0\r\nprogram=0,1,2,\r\nend\r\n"}};
}

class UpdateSetWriting : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder.file("usb/led/" + name); }
    QByteArray read(const QString& name) const { return folder.read("usb/led/" + name); }
    QStringList entries() const {
        return QDir(folder.file("usb/led"))
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    // An old, complete set with a file the new one does not name.
    void writeOldSet() {
        // prg1.prz is in both sets and must change; prg9.prz is only in the old one and must
        // survive.
        folder.write("usb/led/prg1.prz", "old program 1");
        folder.write("usb/led/prg9.prz", "old program 9");
        folder.write("usb/led/update.txt", "ver=1.0\r\nprogram=0,1,9,\r\nend\r\n");
    }

    TempProgramFolder folder;
    UpdateSetWriter writer{folder.file("usb/led")};
};

TEST_F(UpdateSetWriting, WritesEveryFileAndReplacesTheOldOnes) {
    writeOldSet();
    ASSERT_TRUE(writer.write(new_set())) << writer.errorString().toStdString();
    EXPECT_EQ(entries(), QStringList({"prg1.prz", "prg2.prz", "prg9.prz", "update.txt"}));
    for (const update_set_file& file : new_set())
        EXPECT_EQ(read(file.name), file.bytes) << file.name.toStdString();
    EXPECT_EQ(read("prg9.prz"), QByteArray("old program 9"));
}

TEST_F(UpdateSetWriting, MakesTheFolderWithItsParents) {
    UpdateSetWriter deep(folder.file("a/b/led"));
    ASSERT_TRUE(deep.write(new_set()));
    EXPECT_EQ(folder.read("a/b/led/update.txt"), new_set().last().bytes);
}

TEST_F(UpdateSetWriting, LinksOnTheDiskAreReplacedNeverWrittenThrough) {
    PlantedLinks links;
    links.toFolder(folder.file("usb/led"));
    ASSERT_TRUE(writer.write(new_set())) << writer.errorString().toStdString();
    EXPECT_TRUE(is_plain_folder(folder.file("usb/led")));

    // The first write has left a plain folder, so links can now be planted inside it: at two
    // temporary names, one of them dangling, and at a final name.
    links.toFile(path(UpdateSetWriter::temporaryName("update.txt")));
    links.toNothing(path(UpdateSetWriter::temporaryName("prg1.prz")));
    links.toFile(path("prg2.prz"));
    ASSERT_TRUE(writer.write(new_set())) << writer.errorString().toStdString();
    EXPECT_EQ(links.changesOutside(), "");
    for (const update_set_file& file : new_set()) {
        EXPECT_TRUE(is_plain_file(path(file.name))) << file.name.toStdString();
        EXPECT_EQ(read(file.name), file.bytes) << file.name.toStdString();
    }
    // An exact listing also shows that no temporary name was left behind.
    EXPECT_EQ(entries(), QStringList({"prg1.prz", "prg2.prz", "update.txt"}));
}

TEST_F(UpdateSetWriting, AFailureBeforeAnythingMovesKeepsTheOldSet) {
    writeOldSet();
    // The temporary name of program 2 is taken by a folder: it cannot be written.
    ASSERT_TRUE(QDir().mkpath(path(UpdateSetWriter::temporaryName("prg2.prz"))));
    EXPECT_FALSE(writer.write(new_set()));
    EXPECT_TRUE(writer.errorString().contains("prg2.prz.new"));
    EXPECT_EQ(read("update.txt"), QByteArray("ver=1.0\r\nprogram=0,1,9,\r\nend\r\n"));
    EXPECT_EQ(read("prg1.prz"), QByteArray("old program 1"));
    // Program 1 comes before program 2 in the set, so its temporary file may already exist when
    // the failure comes, and must be gone afterwards.
    EXPECT_FALSE(QFile::exists(path(UpdateSetWriter::temporaryName("prg1.prz"))));
}

TEST_F(UpdateSetWriting, AFailureWhileMovingLeavesNoLineFile) {
    writeOldSet();
    // Program 2's place is taken by a folder that holds something: it cannot be replaced.
    folder.write("usb/led/prg2.prz/keep", "x");
    EXPECT_FALSE(writer.write(new_set()));
    EXPECT_TRUE(writer.errorString().contains("prg2.prz"));
    // The set is half new: without its line file the controller does not take it.
    EXPECT_FALSE(QFile::exists(path("update.txt")));
    // Temporary files not yet moved are removed on this path too.
    EXPECT_FALSE(QFile::exists(path(UpdateSetWriter::temporaryName("update.txt"))));
    EXPECT_FALSE(QFile::exists(path(UpdateSetWriter::temporaryName("prg2.prz"))));
}

} // namespace
