#include "regions/richtext/rtf_reader.h"
#include "regions/richtext/rtf_writer.h"
#include "regions/richtext/rvt_format.h"
#include "regions/support/richtext_sample_document.h"

#include <gtest/gtest.h>

namespace {

TEST(RichTextRoundTrip, RtfKeepsEveryEditorFormat) {
    QTextDocument original;
    build_richtext_sample(original);
    const QByteArray rtf = RtfWriter().write(original);
    QTextDocument copy;
    ASSERT_TRUE(RtfReader().read(rtf, copy));
    EXPECT_EQ(describe_richtext(copy).join('\n').toStdString(),
              describe_richtext(original).join('\n').toStdString())
        << rtf.toStdString();
}

TEST(RichTextRoundTrip, RvtKeepsEveryEditorFormat) {
    QTextDocument original;
    build_richtext_sample(original);
    QTextDocument copy;
    ASSERT_TRUE(rvt_format::read(rvt_format::write(original), copy));
    EXPECT_EQ(describe_richtext(copy).join('\n').toStdString(),
              describe_richtext(original).join('\n').toStdString());
}

} // namespace
