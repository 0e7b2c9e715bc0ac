/*
 * Asks the user for one line of text in a modal dialog, or takes the answer from an installed
 * responder instead. Control enters at `ask`, which tries the responder first; otherwise it loads
 * the language file if there is one, builds a box on the stack, runs it and copies the text back
 * only after OK. The language file is read only while the box is being constructed, so it can be a
 * local of `ask`.
 */
#include "widgets/input_box.h"

#include "platform/ini_file.h"
#include "widgets/plain_text.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>

namespace {

// The platform's style with "*" as the password character.
class AsteriskPasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Shared by every call of `ask`; while it is empty, the real box is shown.
std::function<std::optional<QString>(const QString&, const QString&)> g_responder;

const QString message_section = QStringLiteral("Message");

// With no language file the built-in text is used, otherwise `english` goes along with the read.
// The OK button therefore reads "确认" without a file, while the caption and prompt serve as their
// own key and text in both cases.
QString lookup(const IniFile* language, const QString& key, const QString& english,
               const QString& builtIn) {
    return language ? language->readString(message_section, key, english) : builtIn;
}

} // namespace

InputBox::InputBox(const QString& caption, const QString& prompt, quint8 flags,
                   const QString& value, const IniFile* language) {
    setWindowTitle(lookup(language, caption, caption, caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    setFixedSize(225, 150);

    lbl_prompt = plain_label(lookup(language, prompt, prompt, prompt), this);
    lbl_prompt->setGeometry(10, 15, 160, 30);

    btn_ok = new QPushButton(
        lookup(language, QStringLiteral("Ok"), QStringLiteral("Ok"), QStringLiteral("确认")), this);
    btn_ok->setGeometry(20, 70, 80, 40);
    btn_ok->setDefault(true);
    connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);

    btn_cancel = new QPushButton(lookup(language, QStringLiteral("Cancel"),
                                        QStringLiteral("Cancel"), QStringLiteral("取消")),
                                 this);
    btn_cancel->setGeometry(120, 70, 80, 40);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);

    edt_value = new QLineEdit(this);
    edt_value->setGeometry(10, 35, 200, 30);
    // The limit holds for the starting value too: of 20 characters passed in, the first 16 are
    // shown.
    edt_value->setMaxLength(max_length);
    edt_value->setText(value);
    // Tested as a bit, so `flags` of 3 masks the text as 1 does, and 2 does not.
    if (flags & password_flag) {
        edt_value->setEchoMode(QLineEdit::Password);
        // The mask is the style's choice ("●" here); the box shows "*".
        auto* asterisks = new AsteriskPasswordStyle;
        // QWidget::setStyle does not take ownership; as a child of the line edit the style is
        // deleted along with it.
        asterisks->setParent(edt_value);
        edt_value->setStyle(asterisks);
    }
    setTabOrder(edt_value, btn_ok);
    setTabOrder(btn_ok, btn_cancel);
    edt_value->setFocus();
}

QString InputBox::value() const {
    return edt_value->text();
}

namespace input_box {

bool ask(const QString& caption, const QString& prompt, quint8 flags, QString& value,
         const QString& languageFileName) {
    if (g_responder) {
        const std::optional<QString> answer = g_responder(caption, prompt);
        if (!answer)
            return false;
        // Cut to the length the real box would allow, so a responder cannot return text a user
        // could not have typed.
        value = answer->left(InputBox::max_length);
        return true;
    }
    IniFile language;
    // A missing file or an empty name leaves `translated` false, and the null pointer passed below
    // then selects the built-in texts.
    const bool translated = !languageFileName.isEmpty() && QFileInfo(languageFileName).isFile();
    if (translated)
        language.load(languageFileName);
    InputBox box(caption, prompt, flags, value, translated ? &language : nullptr);
    if (box.exec() != QDialog::Accepted)
        return false;
    value = box.value();
    return true;
}

void setResponder(std::function<std::optional<QString>(const QString&, const QString&)> r) {
    g_responder = std::move(r);
}

} // namespace input_box
