#pragma once

#include "link/protocol/firmware_file.h"
#include "widgets/built_on_first_use.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <optional>

enum class sequence_result;

class FirmwareTransfer;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QWidget;

// Maintenance of the controller the search points at: its firmware by the serial upgrade or
// through its external flash, its two font libraries, and the version read back from it.
// Every file is checked again just before it goes out; nothing is sent for a file that fails.
class TForm15 : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    explicit TForm15(QWidget* parent = nullptr);

    // The controller type code a firmware file must carry (the search sets it before showing
    // the dialog).
    void setExpectedType(uint8_t typeCode) { FExpectedType = typeCode; }
    uint8_t expectedType() const { return FExpectedType; }
    // An update is under way: the dialog neither closes nor starts another.
    bool transferRunning() const { return FRunning; }

    QTabWidget* pgc1;
    QWidget* ts1;
    QGroupBox* grp_update;
    QLabel* lbl_file_name;
    QLineEdit* edt_file_name;
    QPushButton* btn_open;
    QTextEdit* redt_info;
    QTextEdit* redt_read_info;
    QPushButton* btn_read;
    QPushButton* btn_update;
    QPushButton* btn_spi_flash;
    QWidget* ts_zk;
    QLabel *lbl_zk_ascii, *lbl_zk_gb;
    QLineEdit *edt_zk_ascii, *edt_zk_gb;
    QPushButton *btn_zk_ascii_open, *btn_zk_gb_open;
    QPushButton *btn_zk_download_asc, *btn_zk_download_gb, *btn_zk_download;
    QProgressBar* pb1;

public Q_SLOTS:
    void btn_openClick();
    void btn_updateClick();
    void btn_spi_flashClick();
    void btn_zk_ascii_openClick();
    void btn_zk_gb_openClick();
    void btn_zk_download_ascClick();
    void btn_zk_download_gbClick();
    void btn_readClick();
    // Closing waits for a running update.
    void reject() override;

private:
    void buildControls() override;
    QWidget* buildFirmwarePage();
    QWidget* buildFontPage();
    void downloadFont(uint8_t command, const QString& path);
    // The chosen firmware file read and checked again; a message and nothing when it fails.
    std::optional<firmware_file::image> firmwareForSending();
    // Runs one update with every action button disabled; the outcome is reported.
    void runTransfer(const std::function<sequence_result(FirmwareTransfer&)>& transfer,
                     const QString& success);
    void showProgress(int position, int maximum);

    uint8_t FExpectedType = 0;
    bool FRunning = false;
};

extern TForm15* Form15;
