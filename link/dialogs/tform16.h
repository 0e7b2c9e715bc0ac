#pragma once

#include "widgets/built_on_first_use.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QSpinBox;
struct network_configuration;

// The controller's own network settings: its address (or DHCP), an optional MAC address,
// and the server it connects to itself.  Loaded from the current screen's card when shown,
// written back on every way of closing; "配置" sends them as one frame.
class TForm16 : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    explicit TForm16(QWidget* parent = nullptr);

    void ApplyLanguage();

    QGroupBox* grp_static_ip;
    QCheckBox* chk_dhcp;
    QLabel *lbl_static_ip, *lbl_mask, *lbl_gateway, *lbl_port;
    QLineEdit *edt_static_ip, *edt_mask, *edt_gateway;
    QSpinBox* ud_port;
    QLineEdit* edt_port;
    QCheckBox* chk_mac;
    QLineEdit* edt_mac;

    QGroupBox* grp_server;
    QCheckBox* chk_server_mode;
    QRadioButton *rb_server_ip, *rb_server_domain;
    QLineEdit *edt_server_ip, *edt_server_domain;
    QLabel *lbl_server_port, *lbl_server_name, *lbl_server_password, *lbl_server_beattim,
        *lbl_seconds;
    QSpinBox* ud_server_port;
    QLineEdit* edt_server_port;
    QLineEdit *edt_server_name, *edt_server_password;
    QSpinBox* ud_server_beattim;
    QLineEdit* edt_server_beattim;

    QPushButton* btn_setting;

public Q_SLOTS:
    void FormShow();
    void FormClose();
    void chk_dhcpClick();
    void chk_server_modeClick();
    void rb_server_ipClick();
    void rb_server_domainClick();
    void chk_macClick();
    void btn_settingClick();

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing writes the controls back first.
    void done(int result) override;

private:
    void buildControls() override;
    void buildAddressGroup();
    void buildServerGroup();
    // The configuration the controls describe; a message and nothing when a value is refused.
    bool readConfiguration(network_configuration& out);
};

extern TForm16* Form16;
