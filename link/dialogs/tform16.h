#pragma once

#include <QDialog>

// The network configuration window; its controls come with the controller dialogs.
class TForm16 : public QDialog {
    Q_OBJECT
public:
    explicit TForm16(QWidget* parent = nullptr);

    void ApplyLanguage();
};

extern TForm16* Form16;
