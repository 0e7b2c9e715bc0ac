#pragma once

#include <QDialog>
#include <QStringList>

class QMenu;

// The controller search window; its searching comes with the controller dialogs.  Here:
// its pop-up menu of the main window's Setup commands and its table of setting texts.
class TForm14 : public QDialog {
    Q_OBJECT
public:
    static constexpr int setting_text_count = 10;

    explicit TForm14(QWidget* parent = nullptr);

    void FormCreate();
    void ApplyLanguage();
    // The name of a colour mode as the texts table gives it; empty until a language is
    // applied.
    QString colourModeName(int mode) const { return FSettingTexts.value(mode); }

    QMenu* pm1;
    // Entries 0..2 name the colour modes; all empty until a language is applied.
    QStringList FSettingTexts;

public Q_SLOTS:
    void btn_settingClick();
};

extern TForm14* Form14;
