#pragma once

#include <QDialog>

class QLineEdit;

// The cluster server login window; the login itself comes with cluster management.  Its
// four edits are filled at start-up and written back to config.cfg when it closes.
class TForm19 : public QDialog {
    Q_OBJECT
public:
    explicit TForm19(QWidget* parent = nullptr);

    void FormClose();
    // The server settings start-up reads from config.cfg.
    void setServerSettings(const QString& ip, const QString& port, const QString& name,
                           const QString& password);

    QLineEdit* edt_server_ip;
    QLineEdit* edt_server_port;
    QLineEdit* edt_name;
    QLineEdit* edt_password;

public Q_SLOTS:
    void done(int result) override;
};

extern TForm19* Form19;
