/*
 * Checks which installed font a record's font name leads to, how points become pixels, and that
 * text painted with such a font has hard edges. The fixture runs before each test and stops it
 * when the fonts are not there.
 */
#include "platform/font_setup.h"

#include <QFontInfo>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// What these tests look at is only meaningful in the fonts the mapping names.
class SignFonts : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running.
    void SetUp() override {
        const QString problem = sign_font_problem();
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }
};

TEST_F(SignFonts, RecordNamesMapToInstalledFamiliesAtNinetySixDpi) {
    const QFont song = sign_font(QStringLiteral("宋体"), 12);
    EXPECT_EQ(QFontInfo(song).family(), QStringLiteral("WenQuanYi Zen Hei Sharp"));
    EXPECT_EQ(song.pixelSize(), 16);
    EXPECT_EQ(song.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
    EXPECT_EQ(QFontInfo(sign_font(QStringLiteral("Tahoma"), 9)).family(),
              QStringLiteral("DejaVu Sans"));
    // Pixels are points times 96 / 72, rounded: 10 points give 13.33, so 13, and 11 give 14.67, so
    // 15.
    EXPECT_EQ(sign_points_to_pixels(9), 12);
    EXPECT_EQ(sign_points_to_pixels(10), 13);
    EXPECT_EQ(sign_points_to_pixels(11), 15);
    // A size of zero still gives one pixel.
    EXPECT_EQ(sign_font(QStringLiteral("宋体"), 0).pixelSize(), 1);
}

TEST_F(SignFonts, TextIsDrawnWithoutAntialiasing) {
    QImage image = make_sign_image(64, 24);
    QPainter painter(&image);
    painter.setFont(sign_font(QStringLiteral("宋体"), 12));
    painter.setPen(Qt::red);
    draw_text_at(painter, 0, 0, QStringLiteral("时间88"));
    painter.end();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops alpha, so a blended edge shows as a darker red.
            const QRgb c = image.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(c == 0 || c == 0xFF0000) << x << "," << y;
            inked += c == 0xFF0000;
        }
    EXPECT_GT(inked, 20);
}

} // namespace
