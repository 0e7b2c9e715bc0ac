// The tool pictures are drawn when first shown; they must look exactly like icons that hold
// a tile of every size.

#include "mainwindow/tool_icons.h"

#include <QImage>
#include <QPainter>
#include <QTest>

// Both kinds of icon are asked the same questions and compared pixel by pixel, so a difference in
// scaling, greying or placing shows up.
class ToolIconsTest : public QObject {
    Q_OBJECT

    static QIcon everyTile(int picture) {
        // The reference gets its three tiles in advance and leaves the choice and scaling for
        // other sizes to Qt.
        QIcon icon;
        for (int size : {16, 20, 24})
            icon.addPixmap(tool_icons::tile(picture, size));
        return icon;
    }

    static QImage painted(const QIcon& icon, const QRect& rect, QIcon::Mode mode) {
        // At 40 by 40 there is room around the largest rectangle used, 32 by 32 at (3, 2). The
        // fill is needed because a new QImage holds undefined pixels, and it makes anything
        // painted outside the rectangle count as a difference.
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        icon.paint(&painter, rect, Qt::AlignCenter, mode);
        return image;
    }

private Q_SLOTS:
    void looksLikeAnIconHoldingEveryTile_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("mode");
        const struct {
            const char* name;
            QSize size;
        } sizes[] = {{"12", {12, 12}}, {"16", {16, 16}}, {"18", {18, 18}}, {"20", {20, 20}},
                     {"22", {22, 22}}, {"24", {24, 24}}, {"32", {32, 32}}, {"16x24", {16, 24}}};
        // Eight sizes in three modes give 24 rows. Besides the tile sizes they cover one below
        // (12), two between (18 and 22), one above (32) and one that is not square.
        for (const auto& s : sizes) {
            QTest::addRow("%s normal", s.name) << s.size << int(QIcon::Normal);
            QTest::addRow("%s disabled", s.name) << s.size << int(QIcon::Disabled);
            QTest::addRow("%s selected", s.name) << s.size << int(QIcon::Selected);
        }
    }

    void looksLikeAnIconHoldingEveryTile() {
        QFETCH(QSize, size);
        QFETCH(int, mode);
        const auto m = QIcon::Mode(mode);
        for (int picture = 0; picture < tool_icons::count; ++picture) {
            // A new pair is made for each picture in every row.
            const QIcon lazy = tool_icons::icon(picture);
            const QIcon reference = everyTile(picture);
            QCOMPARE(lazy.actualSize(size, m), reference.actualSize(size, m));
            QCOMPARE(lazy.pixmap(size, m).toImage(), reference.pixmap(size, m).toImage());
            const QRect rect(QPoint(3, 2), size);
            QCOMPARE(painted(lazy, rect, m), painted(reference, rect, m));
        }
        QCOMPARE(tool_icons::icon(0).availableSizes(), everyTile(0).availableSizes());
    }

    // Pictures run from 0 to count - 1, so -1 and count are the nearest numbers outside on either
    // side.
    void unknownPictureShowsTheScreen() {
        QCOMPARE(tool_icons::icon(-1).pixmap(16).toImage(),
                 tool_icons::icon(tool_icons::screen).pixmap(16).toImage());
        QCOMPARE(tool_icons::icon(tool_icons::count).pixmap(20).toImage(),
                 tool_icons::icon(tool_icons::screen).pixmap(20).toImage());
    }
};

QTEST_MAIN(ToolIconsTest)
#include "tst_tool_icons.moc"
