/*
 * Collects the server address, port, user name and password in four edits and hands them to Form20
 * for the login. arrange() does the whole layout: the constructor and each showing ask for the
 * short form, a double-click for the tall one. done() saves the four texts before the dialog goes
 * away.
 */
#include "cluster/ui/tform19.h"

#include "cluster/ui/tform20.h"
#include "model/config_file.h"
#include "widgets/message_box.h"
#include "widgets/plain_text.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TForm19* Form19 = nullptr;

namespace {

constexpr int dialog_width = 241;
constexpr int row_height = 40;
constexpr int label_left = 16;
constexpr int edit_left = 88;
constexpr int edit_width = 137;

} // namespace

TForm19::TForm19(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form19"));
    setWindowTitle(QStringLiteral("登陆"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The label and edit pointers are taken by reference, so one call both makes a row and fills
    // its two members. The installed filter is what brings the edit's key presses to
    // eventFilter().
    auto makeRow = [this](const char* name, const QString& caption, QLabel*& label,
                          QLineEdit*& edit) {
        label = plain_label(caption, this);
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->installEventFilter(this);
    };
    makeRow("edt_server_ip", QStringLiteral("服务器IP"), lbl_server_ip, edt_server_ip);
    makeRow("edt_server_port", QStringLiteral("服务器端口"), lbl_server_port, edt_server_port);
    makeRow("edt_name", QStringLiteral("用户名"), lbl_name, edt_name);
    makeRow("edt_password", QStringLiteral("密码"), lbl_password, edt_password);
    // Limits typing to digits and also accepts an empty text; loginSettings() leaves the
    // conversion to cluster_port().
    edt_server_port->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d*")), edt_server_port));
    edt_password->setEchoMode(QLineEdit::Password);
    btn_ok = new QPushButton(QStringLiteral("登陆"), this);
    btn_exit = new QPushButton(QStringLiteral("退出"), this);
    // Enter closes the dialog; it never presses a button.
    for (QPushButton* button : {btn_ok, btn_exit}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(btn_ok, &QPushButton::clicked, this, &TForm19::btn_okClick);
    connect(btn_exit, &QPushButton::clicked, this, &TForm19::btn_exitClick);
    setTabOrder(edt_server_ip, edt_server_port);
    setTabOrder(edt_server_port, edt_name);
    setTabOrder(edt_name, edt_password);
    setTabOrder(edt_password, btn_ok);
    setTabOrder(btn_ok, btn_exit);
    arrange(false);
}

// Rows are placed from y = 14 and each moves y on by 40, so hidden rows leave no gap. With two
// rows the buttons stand at 14 + 80 + 8 = 102, with four at 182; the two fixed heights must leave
// room for them.
void TForm19::arrange(bool withServerRows) {
    lbl_server_ip->setVisible(withServerRows);
    edt_server_ip->setVisible(withServerRows);
    lbl_server_port->setVisible(withServerRows);
    edt_server_port->setVisible(withServerRows);
    int y = 14;
    auto place = [&y](QLabel* label, QLineEdit* edit) {
        label->setGeometry(label_left, y + 3, edit_left - label_left - 4, 17);
        edit->setGeometry(edit_left, y, edit_width, 23);
        y += row_height;
    };
    if (withServerRows) {
        place(lbl_server_ip, edt_server_ip);
        place(lbl_server_port, edt_server_port);
    }
    place(lbl_name, edt_name);
    place(lbl_password, edt_password);
    btn_ok->setGeometry(40, y + 8, 75, 25);
    btn_exit->setGeometry(128, y + 8, 75, 25);
    setFixedSize(dialog_width, withServerRows ? tall_height : short_height);
}

void TForm19::showEvent(QShowEvent* event) {
    arrange(false);
    QDialog::showEvent(event);
}

void TForm19::mouseDoubleClickEvent(QMouseEvent* event) {
    arrange(true);
    QDialog::mouseDoubleClickEvent(event);
}

bool TForm19::eventFilter(QObject* watched, QEvent* event) {
    // Key_Return is the main key and Key_Enter the one on the keypad. Returning true ends the
    // event here, so neither the edit nor the dialog handles the key as well.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            close();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

cluster_server TForm19::loginSettings() const {
    return {edt_server_ip->text(), cluster_port(edt_server_port->text()), edt_name->text(),
            edt_password->text()};
}

void TForm19::btn_okClick() {
    bool loggedIn = false;
    if (Form20) {
        // LoginServer() works with the values stored last, so they have to be set before it is
        // called. Without a Form20 the attempt counts as failed.
        Form20->setLoginValues(loginSettings());
        loggedIn = Form20->LoginServer() == 1;
    }
    if (!loggedIn) {
        message_box::inform(this, QStringLiteral("登陆失败!"));
        return;
    }
    message_box::inform(this, QStringLiteral("登陆成功!"));
    // Reached only after a successful login; a failed one leaves the dialog open with its texts
    // for another try.
    close();
}

void TForm19::setServerSettings(const QString& ip, const QString& port, const QString& name,
                                const QString& password) {
    edt_server_ip->setText(ip);
    edt_server_port->setText(port);
    edt_name->setText(name);
    edt_password->setText(password);
}

// A failed write is told to the user by the settings file itself, once per run.
void TForm19::FormClose() {
    // The port is saved as typed, not as the number cluster_port() makes of it, so an empty edit
    // stays empty in the settings.
    write_settings({{config_key::server_ip, edt_server_ip->text()},
                    {config_key::server_port, edt_server_port->text()},
                    {config_key::server_name, edt_name->text()},
                    {config_key::server_password, edt_password->text()}});
}

void TForm19::done(int result) {
    // Closing a visible QDialog leads through reject() to done(), so saving here covers the close
    // button, Esc and the Enter key alike.
    FormClose();
    QDialog::done(result);
}
