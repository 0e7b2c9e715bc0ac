/*
 * Puts a link at each of the two paths, writes both files, then checks that nothing outside
 * changed and that each path holds the written bytes.
 */
#include "cluster/protocol/submission_files.h"
#include "support/planted_links.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SubmissionFiles, TakeThePlaceOfALinkRatherThanWritingThroughIt) {
    QTemporaryDir tmp;
    PlantedLinks links;
    const QString comlist = tmp.filePath(submission_files::comlist_name);
    const QString dtulist = tmp.filePath(submission_files::dtulist_name);
    links.toFile(comlist);
    links.toNothing(dtulist);
    EXPECT_TRUE(submission_files::write(comlist, "<Update/>"));
    EXPECT_TRUE(submission_files::write(dtulist, "7,9\r\n"));
    EXPECT_EQ(links.changesOutside(), "");
    for (const auto& [path, bytes] :
         {std::pair{comlist, QByteArray("<Update/>")}, std::pair{dtulist, QByteArray("7,9\r\n")}}) {
        // Reading the bytes back would not be enough, since opening a link follows it and would
        // find them in its target.
        EXPECT_TRUE(is_plain_file(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);
    }
}
