#pragma once

#include "platform/log_sink.h"

#include <QWidget>

class QAction;
class QMenu;
class QTextEdit;

// The log window: the common notice channel of the document operations.  One coloured line
// per notice; it empties itself when it passes 500 lines.  It is also the model's log sink.
class TForm5 : public QWidget, public LogSink {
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

    QTextEdit* redt1;
    QMenu* pm1;
    QAction* N1;

public Q_SLOTS:
    void N1Click();
    void sbtn_clrClick() { N1Click(); }
};

extern TForm5* Form5;
