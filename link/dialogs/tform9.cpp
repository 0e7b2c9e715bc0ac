#include "link/dialogs/tform9.h"

#include "link/dialogs/controller_link_port.h"
#include "mainwindow/message_box.h"
#include "model/config_file.h"
#include "platform/translation.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

TForm9* Form9 = nullptr;

TForm9::TForm9(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("发送"));
    chk_auto_clear = new QCheckBox(QStringLiteral("发送前清空控制卡中原有节目"), this);
    chk_auto_close = new QCheckBox(QStringLiteral("发送完成后自动关闭本窗口"), this);
    chk_serial = new QCheckBox(QStringLiteral("串口"), this);
    chk_serial->hide();
    btn_send = new QPushButton(QStringLiteral("发送"), this);
    btn_close = new QPushButton(QStringLiteral("关闭"), this);
    connect(btn_close, &QPushButton::clicked, this, &TForm9::reject);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(chk_auto_clear), static_cast<QWidget*>(chk_auto_close),
                       static_cast<QWidget*>(btn_send), static_cast<QWidget*>(btn_close)})
        layout->addWidget(w);
}

int TForm9::OpenLink() {
    return FLinkPort ? FLinkPort->open() : 0;
}

int TForm9::SendFrame(const QByteArray& frame) {
    if (FBusy)
        return 2;
    return FLinkPort ? FLinkPort->send(frame) : 0;
}

bool TForm9::CloseLink() {
    return FLinkPort ? FLinkPort->close() : false;
}

void TForm9::ApplyLanguage() {
    if (!translation::languageFile())
        return;
    auto text = [](const QString& section, const QString& key, const QString& english,
                   const QString& current) {
        return translation::text(section, key, english, current);
    };
    setWindowTitle(text(QStringLiteral("Send"), QStringLiteral("Caption"), QStringLiteral("Send"),
                        windowTitle()));
    chk_auto_clear->setText(text(QStringLiteral("Send"), QStringLiteral("Clear"),
                                 QStringLiteral("Clear"), chk_auto_clear->text()));
    chk_auto_close->setText(text(QStringLiteral("Send"), QStringLiteral("AutoClose"),
                                 QStringLiteral("AutoClose"), chk_auto_close->text()));
    btn_send->setText(text(QStringLiteral("Send"), QStringLiteral("Send"), QStringLiteral("Send"),
                           btn_send->text()));
    btn_close->setText(text(QStringLiteral("button"), QStringLiteral("Close"),
                            QStringLiteral("Close"), btn_close->text()));
    chk_serial->setText(text(QStringLiteral("Setup"), QStringLiteral("Serial"),
                             QStringLiteral("Serial"), chk_serial->text()));
}

bool TForm9::FormCloseQuery() {
    if (FBusy) {
        message_box::inform(this, QStringLiteral("正在通信中,请稍候..."));
        return false;
    }
    write_setting(config_key::auto_clear, chk_auto_clear->isChecked() ? 1 : 0);
    write_setting(config_key::auto_close, chk_auto_close->isChecked() ? 1 : 0);
    return true;
}

void TForm9::reject() {
    if (FormCloseQuery())
        QDialog::reject();
}
