#pragma once

#include <QByteArray>
#include <QDialog>

class ControllerLinkPort;
class QCheckBox;
class QPushButton;

// The send dialog, and the controller link every command goes through: OpenLink, then
// SendFrame for each frame, then CloseLink, stopping at the first result other than 1.
class TForm9 : public QDialog {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent = nullptr);

    // 1 open; 0 when no link could be opened (no transport is connected yet).
    int OpenLink();
    // 1 sent (and acknowledged where the link asks), 2 busy, 0 failed.
    int SendFrame(const QByteArray& frame);
    bool CloseLink();
    // Connects the transport (not owned); nullptr disconnects it.
    void setLinkPort(ControllerLinkPort* port) { FLinkPort = port; }

    void ApplyLanguage();
    // Writes the two options to config.cfg unless an exchange runs; false then.
    bool FormCloseQuery();

    QCheckBox* chk_auto_clear;
    QCheckBox* chk_auto_close;
    QPushButton* btn_send;
    QPushButton* btn_close;
    QCheckBox* chk_serial;
    bool FBusy = false;

public Q_SLOTS:
    // Closing (close box, Escape, the close button) asks FormCloseQuery first.
    void reject() override;

private:
    ControllerLinkPort* FLinkPort = nullptr;
};

extern TForm9* Form9;
