#include "cluster/ui/tform19.h"

#include "model/config_file.h"

#include <QFormLayout>
#include <QLineEdit>

TForm19* Form19 = nullptr;

TForm19::TForm19(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form19"));
    setWindowTitle(QStringLiteral("服务器登录"));
    edt_server_ip = new QLineEdit(this);
    edt_server_port = new QLineEdit(this);
    edt_name = new QLineEdit(this);
    edt_password = new QLineEdit(this);
    edt_password->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("服务器IP"), edt_server_ip);
    form->addRow(QStringLiteral("端口"), edt_server_port);
    form->addRow(QStringLiteral("用户名"), edt_name);
    form->addRow(QStringLiteral("密码"), edt_password);
}

void TForm19::setServerSettings(const QString& ip, const QString& port, const QString& name,
                                const QString& password) {
    edt_server_ip->setText(ip);
    edt_server_port->setText(port);
    edt_name->setText(name);
    edt_password->setText(password);
}

void TForm19::FormClose() {
    write_setting(config_key::server_ip, edt_server_ip->text());
    write_setting(config_key::server_port, edt_server_port->text());
    write_setting(config_key::server_name, edt_name->text());
    write_setting(config_key::server_password, edt_password->text());
}

void TForm19::done(int result) {
    FormClose();
    QDialog::done(result);
}
