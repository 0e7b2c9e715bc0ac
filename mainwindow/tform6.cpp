/*
 * Drives a reusable progress dialog with two gauges, one counting programs and one counting the
 * pages of the current item. A run starts with beginPrograms, which resets both gauges and shows
 * the window; the other show calls then update labels and positions, and finish hides it. The
 * dialog object survives finish, so the same one serves the next run.
 */
#include "mainwindow/tform6.h"

#include "widgets/plain_text.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

TForm6* Form6 = nullptr;

namespace {
QProgressBar* makeGauge(QWidget* parent) {
    auto* gauge = new QProgressBar(parent);
    gauge->setFixedSize(507, 30);
    gauge->setFormat(QStringLiteral("%p%"));
    gauge->setStyleSheet(
        QStringLiteral("QProgressBar::chunk { background-color: rgb(166, 202, 240); }"));
    return gauge;
}
} // namespace

TForm6::TForm6(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("正在处理..."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(533, 137);
    lbl_total = plain_label(QStringLiteral("节目"), this);
    sg_total = makeGauge(this);
    lbl_single = plain_label(QStringLiteral("窗口"), this);
    sg_single = makeGauge(this);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(lbl_total), static_cast<QWidget*>(sg_total),
                       static_cast<QWidget*>(lbl_single), static_cast<QWidget*>(sg_single)})
        layout->addWidget(w);
}

void TForm6::beginPrograms(int total, int first) {
    sg_total->setRange(0, total);
    sg_total->setValue(first);
    sg_single->setRange(0, 2);
    sg_single->setValue(1);
    show();
}

void TForm6::showProgram(int index, const QString& name) {
    // The gauge counts from 1 while index counts from 0, so index 2 of 5 programs shows 3 of 5.
    sg_total->setValue(index + 1);
    lbl_total->setText(name);
}

void TForm6::showRegionName(const QString& name) {
    lbl_single->setText(name);
}

void TForm6::showItemProgress(int position, int maximum) {
    // The range goes first, because QProgressBar ignores a value outside it; position 7 with
    // maximum 5 shows 5.
    sg_single->setRange(0, maximum);
    sg_single->setValue(std::min(position, maximum));
}

void TForm6::finish() {
    if (isVisible())
        hide();
    // Its window is given back to the window system: no hidden window stays behind a compile,
    // and the next compile's showing makes a new one.
    if (testAttribute(Qt::WA_WState_Created))
        destroy();
}
