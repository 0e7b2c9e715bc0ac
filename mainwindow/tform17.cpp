/*
 * Draws one line of text on a frameless, slightly see-through window; showText stores the text and
 * fits the window to it, then paintEvent draws it.
 */
#include "mainwindow/tform17.h"

#include <QFontMetrics>
#include <QPainter>

TForm17* Form17 = nullptr;

TForm17::TForm17(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form17"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setWindowOpacity(230.0 / 255.0);
    QFont tipFont(QStringLiteral("Tahoma"));
    tipFont.setPixelSize(16);
    setFont(tipFont);
    resize(148, 32);
}

void TForm17::showText(const QString& text) {
    FText = text;
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(text), metrics.height());
    update();
}

void TForm17::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(166, 202, 240));
    // drawText takes the baseline, so the ascent moves the text down to fit below the top edge.
    painter.drawText(QPoint(0, QFontMetrics(font()).ascent()), FText);
}
