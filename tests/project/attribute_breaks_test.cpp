#include "project/attribute_breaks.h"

#include <gtest/gtest.h>

TEST(AttributeBreaks, EscapedInsideAttributeValuesOnly) {
    const struct {
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {"<a x=\"1\r\n2\t3\"/>", "<a x=\"1&#13;&#10;2&#9;3\"/>"},
        {"<a x='1\n2' y=\"\n\"/>", "<a x='1&#10;2' y=\"&#10;\"/>"},
        {"<a x=\"'\n'\">\n<b/>\n</a>\n", "<a x=\"'&#10;'\">\n<b/>\n</a>\n"},
        {"<!-- \"\n\" -->\n<a/>", "<!-- \"\n\" -->\n<a/>"},
        {"<?xml version=\"1.0\"\n?>\n<a><![CDATA[ x=\"\n\" ]]></a>",
         "<?xml version=\"1.0\"\n?>\n<a><![CDATA[ x=\"\n\" ]]></a>"},
        {"<!DOCTYPE a>\n<a\nx=\"\n\"/>", "<!DOCTYPE a>\n<a\nx=\"&#10;\"/>"},
        {"<a x=\"\n", "<a x=\"&#10;"},
        {QByteArrayLiteral("\xFF\xFE<\0a\0 \0x\0=\0\"\0\n\0"),
         QByteArrayLiteral("\xFF\xFE<\0a\0 \0x\0=\0\"\0\n\0")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keep_attribute_breaks(c.in), c.out) << c.in.constData();
}

// A project file is often written with line breaks between its elements but none inside a
// value: reading it must not pay for a copy of the whole file.
TEST(AttributeBreaks, FileWithoutBreaksInValuesIsNotCopied) {
    const QByteArray xml = "<?xml version=\"1.0\"?>\r\n<a x=\"1\">\r\n\t<b y='2'/>\r\n</a>\r\n";
    const QByteArray kept = keep_attribute_breaks(xml);
    EXPECT_EQ(kept, xml);
    EXPECT_TRUE(kept.isSharedWith(xml));
}
