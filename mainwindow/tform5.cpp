/*
 * Shows coloured notices in a read-only pane that is built late. Until then AddPrompt stores
 * finished lines in a waiting list; buildControls moves them into the pane in order, and later
 * notices go straight there. Building is triggered by the first show or by redt1.
 */
#include "mainwindow/tform5.h"

#include "widgets/log_pane.h"
#include "widgets/message_box.h"

#include <QAction>
#include <QMenu>
#include <QTextEdit>
#include <QVBoxLayout>

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* parent) : BuiltOnFirstUse<QWidget>(parent) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("提示信息"));
    resize(313, 436);
    pm1 = new QMenu(this);
    N1 = pm1->addAction(QStringLiteral("清除&"));
    connect(N1, &QAction::triggered, this, &TForm5::N1Click);
}

TForm5::~TForm5() {
    // Uninstalls itself if it is still the sink; one installed later stays in place.
    if (LogSink::current() == this)
        LogSink::install(nullptr);
}

void TForm5::buildControls() {
    FPane = new QTextEdit(this);
    FPane->setReadOnly(true);
    FPane->setLineWrapMode(QTextEdit::NoWrap);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    FPane->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPane);
    FPane->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FPane, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm1->popup(FPane->mapToGlobal(at)); });
    for (const WaitingLine& waiting : std::as_const(FWaiting))
        append_dated_line(*FPane, waiting.colour, waiting.line);
    FWaiting.clear();
    // Qt leaves a child hidden when it is added to a parent that is already visible, so it must be
    // shown explicitly.
    if (isVisible())
        FPane->show();
}

void TForm5::showEvent(QShowEvent* event) {
    ensureBuilt();
    BuiltOnFirstUse<QWidget>::showEvent(event);
}

QTextEdit* TForm5::redt1() {
    ensureBuilt();
    return FPane;
}

int TForm5::lineCount() const {
    return FPane ? log_line_count(*FPane) : int(FWaiting.size());
}

void TForm5::AddPrompt(quint32 colour, const QString& text) {
    if (FPane) {
        append_log_line_clearing_past(*FPane, max_lines, colour, text);
        return;
    }
    // Tested before appending: the list can reach 501 lines, and the next notice empties it and
    // becomes the first.
    if (FWaiting.size() > max_lines)
        FWaiting.clear();
    FWaiting.append({colour, log_line_text(text)});
}

void TForm5::showMessage(const QString& text) {
    message_box::inform(window(), text);
}

void TForm5::showError(const QString& text) {
    message_box::fail(window(), text);
}

void TForm5::N1Click() {
    FWaiting.clear();
    if (FPane)
        FPane->clear();
}
