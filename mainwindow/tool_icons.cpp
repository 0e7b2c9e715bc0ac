#include "mainwindow/tool_icons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace {

struct look {
    QColor colour;
    const char16_t* mark;
};

// A coloured tile with a short mark: enough to tell the commands apart.
const look looks[tool_icons::count] = {
    {QColor(70, 70, 70), u"屏"},   {QColor(40, 120, 200), u"+"},  {QColor(220, 160, 40), u"O"},
    {QColor(60, 140, 60), u"S"},   {QColor(200, 60, 60), u"P"},   {QColor(120, 80, 180), u"字"},
    {QColor(30, 150, 150), u"图"}, {QColor(30, 110, 200), u"时"}, {QColor(160, 100, 40), u"表"},
    {QColor(190, 30, 30), u"X"},   {QColor(40, 160, 90), u"▶"},   {QColor(150, 40, 40), u"■"},
    {QColor(30, 90, 170), u"↑"},   {QColor(90, 90, 160), u"3G"},  {QColor(200, 110, 30), u"计"},
    {QColor(100, 140, 40), u"感"}, {QColor(80, 80, 80), u"U"},    {QColor(170, 50, 120), u"库"},
    {QColor(50, 120, 170), u"绘"}, {QColor(210, 60, 110), u"节"}, {QColor(60, 100, 140), u"?"},
    {QColor(220, 190, 30), u"☀"},  {QColor(110, 110, 110), u"⚙"},
};

// The sizes a tile is drawn at, smallest first.
constexpr std::array<int, 3> tile_sizes = {16, 20, 24};

QPixmap drawTile(const look& l, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(l.colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
    QFont font = painter.font();
    font.setPixelSize(size * 2 / 3);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::fromUtf16(l.mark));
    return pixmap;
}

// The tile size an icon holding every tile size would take for `size`: the smallest whose
// area reaches the size's, else the largest.
std::size_t tileFor(const QSize& size) {
    const qint64 wanted = qint64(size.width()) * size.height();
    for (std::size_t i = 0; i < tile_sizes.size(); ++i)
        if (qint64(tile_sizes[i]) * tile_sizes[i] >= wanted)
            return i;
    return tile_sizes.size() - 1;
}

// One tile of one picture, drawn the first time any icon asks for it, as an icon of its
// own so that scaling and the disabled look stay the ordinary icon's.
const QIcon& tileIcon(int picture, std::size_t sizeIndex) {
    static std::array<std::array<QIcon, tile_sizes.size()>, tool_icons::count> tiles;
    QIcon& icon = tiles[std::size_t(picture)][sizeIndex];
    if (icon.isNull())
        icon.addPixmap(tool_icons::tile(picture, tile_sizes[sizeIndex]));
    return icon;
}

// Shows a picture like an icon that holds its tiles at every size, but draws a tile only
// when it is first shown: most never are, and drawing text is slow.
class TileIconEngine : public QIconEngine {
public:
    explicit TileIconEngine(int picture) : FPicture(picture) {}

    QIconEngine* clone() const override { return new TileIconEngine(FPicture); }
    QString key() const override { return QStringLiteral("tool_tile"); }
    bool isNull() override { return false; }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return tileIcon(FPicture, tileFor(size)).pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return tileIcon(FPicture, tileFor(size)).actualSize(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (int size : tile_sizes)
                sizes.append(QSize(size, size));
        return sizes;
    }

private:
    int FPicture;
};

} // namespace

namespace tool_icons {

QPixmap tile(int picture, int size) {
    if (picture < 0 || picture >= count)
        picture = screen;
    return drawTile(looks[picture], size);
}

QIcon icon(int picture) {
    if (picture < 0 || picture >= count)
        picture = screen;
    static std::array<QIcon, count> icons;
    QIcon& made = icons[std::size_t(picture)];
    if (made.isNull())
        made = QIcon(new TileIconEngine(picture));
    return made;
}

} // namespace tool_icons
