#pragma once

#include <QDialog>

// The timed on/off window; its controls come with the controller dialogs.
class TForm18 : public QDialog {
    Q_OBJECT
public:
    explicit TForm18(QWidget* parent = nullptr);

    void ApplyLanguage();
};

extern TForm18* Form18;
