/*
 * Runs a table of paths through the extension lookup, then asks the comparison about each path
 * with its extension in lower and in upper case.
 */
#include "platform/file_extension.h"

#include <gtest/gtest.h>

TEST(FileExtension, IsTheLastDotOfTheLastNameWhateverItsCase) {
    const struct {
        const char* path;
        const char* extension;
    } cases[] = {
        {"/doc/a.rvt", ".rvt"},     {"/doc/A.RVT", ".RVT"}, {"/doc/a.Rtf", ".Rtf"},
        {"/doc/a.txt.rvt", ".rvt"}, {"/doc.x/readme", ""},  {"C:\\doc.x\\readme", ""},
        {"C:\\doc\\a.GIF", ".GIF"}, {"/doc/readme", ""},    {"/doc/a.", "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(file_extension::of(path), QString::fromUtf8(c.extension));
        // A path without an extension has to match the empty one.
        EXPECT_TRUE(file_extension::is(path, QString::fromUtf8(c.extension).toLower()));
        EXPECT_TRUE(file_extension::is(path, QString::fromUtf8(c.extension).toUpper()));
    }
    EXPECT_FALSE(file_extension::is(QStringLiteral("/doc/a.rvt"), u".rtf"));
    // The extension is compared whole: .rvtx only begins with .rvt, and the name rvt has no dot.
    EXPECT_FALSE(file_extension::is(QStringLiteral("/doc/a.rvtx"), u".rvt"));
    EXPECT_FALSE(file_extension::is(QStringLiteral("/doc/rvt"), u".rvt"));
}
