#include "mainwindow/tool_icons.h"

#include <QPainter>
#include <QPixmap>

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

QPixmap tile(const look& l, int size) {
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

} // namespace

namespace tool_icons {

QIcon icon(int picture) {
    if (picture < 0 || picture >= count)
        picture = screen;
    QIcon result;
    for (int size : {16, 20, 24})
        result.addPixmap(tile(looks[picture], size));
    return result;
}

} // namespace tool_icons
