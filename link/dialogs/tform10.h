#pragma once

#include "widgets/built_on_first_use.h"

#include <QDialog>
#include <QStringList>

class IniFile;
class NetworkAdapterList;
class QButtonGroup;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QWidget;
class SerialPortList;
struct control_card_struct;
struct screen_parameters;
struct screen_struct;

// The screen parameters: the controller model and, within what the model allows, the
// screen's size, colour mode, polarities, link and scan file.  It edits the current screen's
// controller settings while open and writes the rest back on every way of closing; closing
// also refreshes the screen grid, the colour lists and region commands, and after a size
// change the canvas and every program's drawing.
class TForm10 : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    explicit TForm10(QWidget* parent = nullptr);

    // Fills the attribute panel's colour lists for the card's colour mode and enables the
    // main window's region commands by the model's region-kind bits.
    void ApplyColourMode();
    void ApplyLanguage();
    // The access prompt starts on the first scan file, when there is one.
    void selectFirstScanFile();
    // The update set opens the dialog to edit the card: the two send buttons are then
    // disabled (choosing the serial or network mode enables them again).
    void setSendingAllowed(bool allowed);
    // Appends a line to the read-back page's log pane, which empties itself past 500 lines.
    void AddLog(const QString& text, quint32 colour);

    // Where the port and adapter lists come from (tests offer their own); nullptr goes back
    // to the system's.
    void setSerialPorts(const SerialPortList* ports);
    void setAdapters(const NetworkAdapterList* adapters);

    QTabWidget* pgc1;
    QWidget* ts1;
    QWidget* ts_read;
    QTextEdit* redt_log;
    QGroupBox* grp_control;
    QLabel *lbl_control, *lbl_mode, *lbl_width, *lbl_height, *lbl_max_width, *lbl_max_height;
    QComboBox* cbb_control;
    QComboBox* cbb_mode;
    QSpinBox *ud_width, *ud_height;
    QLineEdit *edt_width, *edt_height;
    QTextEdit* redt_info;

    QGroupBox* grp_com_set;
    QLabel *lbl_no, *lbl_btl, *lbl_no_missing;
    QComboBox* cbb_no;
    QComboBox* cbb_btl;

    QGroupBox* grp_net_set;
    QGroupBox* rg_net_mode;
    QButtonGroup* rg_net_mode_items;
    QLabel *lbl_ip_a, *lbl_ip_port, *lbl_network;
    QLineEdit* edt_ip_a;
    QSpinBox* ud_ip_port;
    QComboBox* cbb_network;

    QGroupBox* grp_screen;
    QLabel *lbl_name, *lbl_color, *lbl_oe, *lbl_da;
    QLineEdit* edt_name;
    QComboBox *cbb_color, *cbb_oe, *cbb_da;

    QGroupBox* grp_scan;
    QComboBox* cbb_scan;
    QStringList cbb_scan_file; // the file names behind cbb_scan's display names

    QPushButton *sbtn_send, *sbtn_setting, *sbtn_set_time, *sbtn_close, *btn_net_setting;

    int FLoading = 0;
    int FSizeChanged = 0;

public Q_SLOTS:
    void FormShow();
    void FormClose();
    void cbb_controlChange();
    void cbb_colorChange();
    void edt_heightChange();
    void edt_widthChange();
    void edt_widthExit();
    void edt_heightExit();
    void cbb_oeChange();
    void cbb_daChange();
    void cbb_noChange();
    void cbb_noTextEdited();
    void edt_ip_aChange();
    void cbb_modeChange();
    void rg_net_modeClick();
    void sbtn_closeClick();
    void sbtn_set_timeClick();
    void sbtn_sendClick();
    void sbtn_settingClick();
    void btn_net_settingClick();

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing (the button, the close box, Escape) writes back first.
    void done(int result) override;

private:
    void buildControls() override;
    void buildControllerGroup();
    void buildSerialGroup();
    void buildNetworkGroup();
    void buildScreenGroup();
    void buildScanGroup();
    void buildButtons();

    void fillModelList();
    void fillSerialPorts();
    void showPortAvailability();
    void selectStoredChoices(const control_card_struct& card);
    void fillCommModes(int bits, const IniFile* language);
    void selectCommMode(int stored);
    void showCommGroups(int commMode);
    void fillEthernetAdapters();
    void setSize(QSpinBox* box, int value);
    void setSizeLimit(QSpinBox* box, int limit);
    void snapSize(QSpinBox* box, QLineEdit* edit);
    QString maximumText(int maximum) const;
    screen_parameters shownScreenParameters() const;
    void writeBack(control_card_struct& card);

    const SerialPortList* FPorts;
    const NetworkAdapterList* FAdapters;
    int FWidthMax;
    int FHeightMax;
    QStringList FScanNames; // cbb_scan's display names, listed at start
};

extern TForm10* Form10;
