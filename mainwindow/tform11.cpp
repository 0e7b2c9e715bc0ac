/*
 * Shows a fixed-size box with two labels, the text from read_title() above the version number.
 * Both are filled once, when the box is constructed.
 */
#include "mainwindow/tform11.h"

#include "model/config_file.h"
#include "widgets/plain_text.h"

#include <QLabel>
#include <QVBoxLayout>

#ifndef LED_APP_VERSION
#define LED_APP_VERSION "0.0.0"
#endif

TForm11* Form11 = nullptr;

namespace {
QLabel* makeLabel(QWidget* parent, int pixelSize) {
    auto* label = plain_label(parent);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: black;"));
    return label;
}
} // namespace

QString get_file_version_text() {
    QStringList parts = QString::fromLatin1(LED_APP_VERSION).split(QLatin1Char('.'));
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    return parts.mid(0, 4).join(QLatin1Char('.'));
}

TForm11::TForm11(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("关于"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(484, 118);
    lbl_about = makeLabel(this, 20);
    lbl_ver = makeLabel(this, 14);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl_about);
    layout->addWidget(lbl_ver);
    // Comes after both labels are made, because FormCreate writes to them without a check.
    FormCreate();
}

void TForm11::FormCreate() {
    lbl_about->setText(read_title());
    lbl_ver->setText(get_file_version_text());
}
