#pragma once

#include <QString>
#include <QWidget>

// The size tip the canvas shows while a region box is resized.  The canvas sets its text
// and places it; the window sizes itself to the text.
class TForm17 : public QWidget {
    Q_OBJECT
public:
    explicit TForm17(QWidget* parent = nullptr);

    // Shows `text` at the top left corner, the window as large as the text.
    void showText(const QString& text);
    const QString& text() const { return FText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FText;
};

extern TForm17* Form17;
