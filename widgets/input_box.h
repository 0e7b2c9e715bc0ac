#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class IniFile;
class QLabel;
class QLineEdit;
class QPushButton;

// The small modal box that asks for one line of text (the access prompts).  Built anew for
// every question and destroyed afterwards.
class InputBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int max_length = 16;
    static constexpr quint8 password_flag = 1;

    // `language`: a language file opened for this one box, or nullptr for the built-in
    // texts.  The caption and prompt are their own keys in section `Message`.
    InputBox(const QString& caption, const QString& prompt, quint8 flags, const QString& value,
             const IniFile* language);

    QString value() const;

    QLabel* lbl_prompt;
    QLineEdit* edt_value;
    QPushButton* btn_ok;
    QPushButton* btn_cancel;
};

namespace input_box {

// Shows the box modally, centred on the screen; true and `value` replaced when it closes with OK.
// The language file is the one named by `languageFileName` when that file exists.
bool ask(const QString& caption, const QString& prompt, quint8 flags, QString& value,
         const QString& languageFileName);

// Tests answer in place of the user: the responder gets (caption, prompt) and returns the
// typed text, or nothing for Cancel.  An empty function restores the real box.
void setResponder(std::function<std::optional<QString>(const QString&, const QString&)> r);

} // namespace input_box
