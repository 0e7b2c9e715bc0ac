#pragma once

#include <QDialog>

// The firmware and font-library update window; its controls come with the controller dialogs.
class TForm15 : public QDialog {
    Q_OBJECT
public:
    explicit TForm15(QWidget* parent = nullptr);
};

extern TForm15* Form15;
