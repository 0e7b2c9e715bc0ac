#pragma once

#include "cluster/protocol/cluster_login.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The cluster server login dialog: the server address, port, user name and password that
// every login reads.  The address and port rows show only after a double-click on the
// dialog.  Closing it, however, writes the four texts to config.cfg; "登陆" logs in through
// the server management window.
class TForm19 : public QDialog {
    Q_OBJECT
public:
    // Client heights with and without the address and port rows.
    static constexpr int short_height = 135;
    static constexpr int tall_height = 225;

    explicit TForm19(QWidget* parent = nullptr);

    void FormClose();
    // The server and user as the edits hold them (a port text that is not a number stands
    // for 50616).
    cluster_server loginSettings() const;
    // The server settings start-up reads from config.cfg.
    void setServerSettings(const QString& ip, const QString& port, const QString& name,
                           const QString& password);

    QLabel* lbl_name;
    QLineEdit* edt_name;
    QLabel* lbl_password;
    QLineEdit* edt_password;
    QLabel* lbl_server_ip;
    QLineEdit* edt_server_ip;
    QLabel* lbl_server_port;
    QLineEdit* edt_server_port;
    QPushButton* btn_ok;
    QPushButton* btn_exit;

public Q_SLOTS:
    void btn_okClick();
    void btn_exitClick() {}
    void done(int result) override;

protected:
    // FormShow: the address and port rows are hidden again at every showing.
    void showEvent(QShowEvent* event) override;
    // FormDblClick: shows them.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Enter in any edit closes the dialog without logging in.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange(bool withServerRows);
};

extern TForm19* Form19;
