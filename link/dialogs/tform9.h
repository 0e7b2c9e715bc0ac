#pragma once

#include "link/transport/controller_link.h"
#include "link/transport/controller_queries.h"

#include <QByteArray>
#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTextEdit;
class SerialPortList;
struct PackedProgram;

// The send dialog, and the controller link every command goes through: OpenLink, then
// SendFrame for each frame, then CloseLink, stopping at the first result other than 1.
class TForm9 : public QDialog {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent = nullptr);

    // True when open; false when no link could be opened (the user has been told why) or
    // another exchange holds the link.
    bool OpenLink();
    // 1 sent (and acknowledged where the link asks), 2 busy, 0 failed.
    int SendFrame(const QByteArray& frame);
    bool CloseLink();

    // The link itself (its card source, timing and adapters can be set for tests).
    ControllerLink& link() { return FLink; }
    // The three steps above as the controller dialogs take them.
    FrameChannel& Channel() { return FChannel; }

    // Asks every serial port in turn; one entry per answering controller.  `status` gets the
    // port being searched (the search window's status bar).
    QList<found_controller>
    SearchSerialControllers(const SerialPortList& ports,
                            const std::function<void(const QString&)>& status = {});
    // The bytes the controller sent back to the firmware information query (at most 1024).
    QByteArray ReadFirmwareInfo();
    // The text of the serial column of search rows: empty until a language is applied.
    const QString& serialText() const { return FSerialText; }

    // Appends a log line in a colour 0x00BBGGRR.
    void AddLog(const QString& text, quint32 colour);

    void ApplyLanguage();
    // Writes the two options to config.cfg unless an exchange runs; false then.
    bool FormCloseQuery();
    // A transfer or another exchange holds the link, or a serial frame is under way.
    bool exchangeRunning() const;
    // The options start-up reads from config.cfg.
    void setDeliveryOptions(bool autoClear, bool autoClose);
    // The packed programs of the send road, each ticked.
    void listPackedPrograms(const QList<PackedProgram>& programs);

    QListWidget* chklst_prg;
    QTextEdit* redt_log;
    QProgressBar* pb1;
    QLabel* lbl_percent;
    QCheckBox* chk_auto_clear;
    QCheckBox* chk_auto_close;
    QPushButton* sbtn_send_all;
    QPushButton* sbtn_cancel;

public Q_SLOTS:
    void sbtn_send_allClick();
    void sbtn_cancelClick();
    // Closing (close box, Escape, the close button, auto close) asks FormCloseQuery first.
    void reject() override;

protected:
    // FormShow: every showing starts with an empty log and no progress.
    void showEvent(QShowEvent* event) override;

private:
    // A transfer runs or a serial frame awaits its acknowledgement.
    bool frameInFlight() const;
    // Tells the user that an exchange runs when `running`; returns `running`.
    bool refuseWhile(bool running) const;
    void resetProgress();

    class DialogChannel : public FrameChannel {
    public:
        explicit DialogChannel(TForm9& form) : FForm(form) {}
        bool openLink() override { return FForm.OpenLink(); }
        int sendFrame(QByteArrayView frame) override {
            return FForm.SendFrame(frame.toByteArray());
        }
        bool closeLink() override { return FForm.CloseLink(); }

    private:
        TForm9& FForm;
    };

    ControllerLink FLink;
    DialogChannel FChannel{*this};
    ControllerQueries FQueries{FLink};
    QString FSerialText;
    bool FTransferRunning = false;
};

extern TForm9* Form9;
