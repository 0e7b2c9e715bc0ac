#pragma once

#include "platform/log_sink.h"
#include "widgets/built_on_first_use.h"

#include <QList>
#include <QWidget>

class QAction;
class QMenu;
class QTextEdit;

// The log window: the common notice channel of the document operations.  One coloured line
// per notice; it empties itself when it passes 500 lines.  It is also the model's log sink.
// Its pane is made when the window first shows (it starts hidden in its dock) or is asked
// for; the notices that came before wait for it with the time they came.
class TForm5 : public BuiltOnFirstUse<QWidget>, public LogSink {
    Q_OBJECT
public:
    static constexpr int max_lines = 500;

    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

    // Appends "<date time>  <text>" in `colour` (0x00BBGGRR).
    void AddPrompt(quint32 colour, const QString& text);
    int lineCount() const;

    void addPrompt(quint32 colour, const QString& text) override { AddPrompt(colour, text); }
    void showMessage(const QString& text) override;
    void showError(const QString& text) override;

    // The pane, made with the notices so far when first asked for.
    QTextEdit* redt1();

    QMenu* pm1;
    QAction* N1;

public Q_SLOTS:
    void N1Click();
    void sbtn_clrClick() { N1Click(); }

protected:
    void buildControls() override;
    // Docking asks the window to show itself while its panel is still hidden: its pane is
    // made when it really shows, which its panel's showing does without asking it.
    void setVisible(bool visible) override { QWidget::setVisible(visible); }
    void showEvent(QShowEvent* event) override;

private:
    struct WaitingLine {
        quint32 colour;
        QString line;
    };

    QTextEdit* FPane = nullptr;
    QList<WaitingLine> FWaiting;
};

extern TForm5* Form5;
