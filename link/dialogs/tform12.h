#pragma once

#include <QDialog>

// The brightness window; its controls come with the controller dialogs.
class TForm12 : public QDialog {
    Q_OBJECT
public:
    explicit TForm12(QWidget* parent = nullptr);

    void ApplyLanguage();
};

extern TForm12* Form12;
