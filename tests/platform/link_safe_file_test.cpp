/*
 * Tries three ways of writing a file against whatever may already stand at its path, then does the
 * same for making a folder. PlantedLinks puts links at the path and afterwards tells whether
 * anything they lead to has changed. Each writer reports success as a bool, so one table can run
 * them all.
 */
#include "platform/link_safe_file.h"
#include "support/planted_links.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A file that cannot be opened reads as empty, which the comparisons below then fail on.
QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using writer = std::function<bool(const QString& path, const QByteArray& bytes)>;

bool write_in_place(const QString& path, const QByteArray& bytes) {
    QFile file;
    // The resize sets the final length: "new bytes" has 9 bytes, and the older file of 21 would
    // otherwise keep its last 12 if it were not emptied on opening.
    return link_safe_file::open_in_place(file, path) && file.write(bytes) == bytes.size() &&
           file.resize(bytes.size());
}

bool write_new(const QString& path, const QByteArray& bytes) {
    QFile file;
    // QFile buffers what it is given, so only the flush shows whether the bytes could be handed to
    // the system.
    return link_safe_file::open_new(file, path) && file.write(bytes) == bytes.size() &&
           file.flush();
}

bool write_replacing(const QString& path, const QByteArray& bytes) {
    return link_safe_file::write_replacing(path, bytes);
}

} // namespace

TEST(LinkSafeFile, WhatStandsAtThePathIsReplacedNeverWrittenThrough) {
    const std::pair<const char*, writer> writers[] = {
        {"in place", write_in_place}, {"new", write_new}, {"replacing", write_replacing}};
    // The member functions fit this type because std::function passes the PlantedLinks argument as
    // their object.
    const std::pair<const char*, std::function<void(PlantedLinks&, const QString&)>> standing[] = {
        {"link to a file", &PlantedLinks::toFile},
        {"link to nothing", &PlantedLinks::toNothing},
        {"second name of a file", &PlantedLinks::sharingFile},
        {"a longer file of its own",
         [](PlantedLinks&, const QString& path) {
             QFile file(path);
             // A failure here leaves only the lambda, and the test goes on.
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("an older, longer file");
         }},
        {"nothing", [](PlantedLinks&, const QString&) {}},
    };
    for (const auto& [writerName, write] : writers) {
        for (const auto& [what, plant] : standing) {
            SCOPED_TRACE(std::string(writerName) + ", " + what);
            // A new folder and new links for each pair keep one writer's result from reaching the
            // next.
            QTemporaryDir folder;
            PlantedLinks links;
            const QString path = folder.filePath("part.pnl");
            plant(links, path);
            ASSERT_TRUE(write(path, "new bytes"));
            EXPECT_TRUE(is_plain_file(path));
            EXPECT_EQ(read_all(path), QByteArray("new bytes"));
            EXPECT_EQ(links.changesOutside(), "");
            EXPECT_FALSE(QFile::exists(path + ".new"));
        }
    }
}

TEST(LinkSafeFile, AFolderLinkIsReplacedByAFolderOfItsOwn) {
    QTemporaryDir tmp;
    PlantedLinks links;
    const QString folder = tmp.filePath("prg1");
    links.toFolder(folder);
    // With a slash at the end, the system would follow the link and see the folder behind it, so
    // the link must be recognised all the same.
    ASSERT_TRUE(link_safe_file::make_folder(folder + "/"));
    EXPECT_TRUE(is_plain_folder(folder));
    // Were the folder still a link, this file would land in the folder it leads to.
    ASSERT_TRUE(write_new(folder + "/prg1.prg", "program"));
    EXPECT_EQ(links.changesOutside(), "");

    // A folder of its own keeps what it holds; missing parents are made.
    ASSERT_TRUE(link_safe_file::make_folder(folder));
    EXPECT_EQ(read_all(folder + "/prg1.prg"), QByteArray("program"));
    EXPECT_TRUE(link_safe_file::make_folder(tmp.filePath("a/b/led")));
    EXPECT_TRUE(is_plain_folder(tmp.filePath("a/b/led")));
}

TEST(LinkSafeFile, FailuresAreReportedWithTheirReason) {
    QTemporaryDir tmp;
    ASSERT_TRUE(write_new(tmp.filePath("file"), "x"));
    // The folder is not empty, so it cannot simply be removed to make way for a file.
    ASSERT_TRUE(QDir().mkpath(tmp.filePath("folder/inside")));
    QString why;
    // A file where the folder belongs is not the caller's to remove.
    EXPECT_FALSE(link_safe_file::make_folder(tmp.filePath("file"), &why));
    EXPECT_FALSE(why.isEmpty());
    // Cleared before each call, so that a reason found afterwards comes from that call.
    why.clear();
    QFile file;
    EXPECT_FALSE(link_safe_file::open_in_place(file, tmp.filePath("folder"), &why));
    EXPECT_FALSE(why.isEmpty());
    why.clear();
    // Unlike make_folder, opening a new file does not make the missing parent.
    EXPECT_FALSE(link_safe_file::open_new(file, tmp.filePath("missing/file"), &why));
    EXPECT_FALSE(why.isEmpty());
    why.clear();
    EXPECT_FALSE(link_safe_file::write_replacing(tmp.filePath("folder"), "x", &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(QFile::exists(tmp.filePath("folder.new")));
    EXPECT_EQ(read_all(tmp.filePath("file")), QByteArray("x"));
}
