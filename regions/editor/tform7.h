#pragma once

#include <QDialog>

// The rich-text editor of image/text documents; it comes with the rich-text editing.
class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);
};

extern TForm7* Form7;
