#include "mainwindow/tform5.h"

#include "widgets/log_pane.h"
#include "widgets/message_box.h"

#include <QAction>
#include <QMenu>
#include <QTextEdit>
#include <QVBoxLayout>

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("提示信息"));
    resize(313, 436);
    redt1 = new QTextEdit(this);
    redt1->setReadOnly(true);
    redt1->setLineWrapMode(QTextEdit::NoWrap);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    redt1->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(redt1);

    pm1 = new QMenu(this);
    N1 = pm1->addAction(QStringLiteral("清除&"));
    connect(N1, &QAction::triggered, this, &TForm5::N1Click);
    redt1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(redt1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm1->popup(redt1->mapToGlobal(at)); });
}

TForm5::~TForm5() {
    if (LogSink::current() == this)
        LogSink::install(nullptr);
}

int TForm5::lineCount() const {
    return log_line_count(*redt1);
}

void TForm5::AddPrompt(quint32 colour, const QString& text) {
    append_log_line_clearing_past(*redt1, max_lines, colour, text);
}

void TForm5::showMessage(const QString& text) {
    message_box::inform(window(), text);
}

void TForm5::showError(const QString& text) {
    message_box::fail(window(), text);
}

void TForm5::N1Click() {
    redt1->clear();
}
