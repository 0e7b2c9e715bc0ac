#pragma once

#include "link/protocol/controller_search.h"
#include "link/transport/network_search.h"
#include "model/records.h"
#include "widgets/built_on_first_use.h"

#include <QDialog>
#include <QHostAddress>
#include <QList>
#include <QStringList>

class NetworkAdapterList;
class QLabel;
class QMenu;
class QPushButton;
class QShowEvent;
class QStatusBar;
class QTreeWidget;
class SerialPortList;

// The controller search: finds controllers on the local network and on the serial ports,
// points the current screen's link at the selected one while the window is open (so that the
// network configuration, the pop-up commands and the firmware maintenance reach it) and
// takes it over into the screen's settings with "Apply".  Closing otherwise gives the card
// back as it was, keeping only the network settings the network configuration changed.
class TForm14 : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    static constexpr int row_text_count = 10;
    static constexpr int column_count = 12;

    explicit TForm14(QWidget* parent = nullptr);

    void FormCreate();
    void ApplyLanguage();
    // The name of a colour mode as the texts table gives it; empty until a language is
    // applied.
    QString colourModeName(int mode) const { return FRowTexts.value(mode); }

    // Where the adapters, the serial ports and the answers' listening address come from
    // (tests offer loopback ones); nullptr goes back to the system's.
    void setAdapters(const NetworkAdapterList* adapters);
    void setSerialPorts(const SerialPortList* ports);
    void setReplyAddress(const QHostAddress& address);

    QPushButton* btn_search;
    QPushButton* btn_setting;
    QPushButton* btn_set_ip;
    QPushButton* btn_copy_sn;
    QTreeWidget* lv1;
    QStatusBar* stat1;
    QLabel* stat1_panel0;
    QLabel* stat1_panel1;
    QMenu* pm1;

    QString FLocalIp;
    int FApplied = 0;
    control_card_struct FCardBackup{};
    // The words rows show for coded values; all empty until a language is applied.
    QStringList FRowTexts;

public Q_SLOTS:
    void FormShow();
    void FormClose();
    void btn_searchClick();
    bool SendSearchRequest();
    void idpsrvr1UDPRead(const QByteArray& datagram, const QString& from);
    void lv1Change();
    void btn_settingClick();
    void btn_set_ipClick();
    void btn_copy_snClick();
    void lv1MouseDown(const QPoint& position);
    void N5Click();

protected:
    void buildControls() override;
    void showEvent(QShowEvent* event) override;
    // Every way of closing restores the card first (unless a controller was taken over);
    // a search in progress keeps the window open.
    void done(int result) override;

private:
    void buildList();
    void addRow(const controller_search::found_controller_row& row);
    // The row texts shown: the language's words, the built-in ones where it has none.
    QStringList shownRowTexts() const;
    const controller_search::found_controller_row* selectedRow() const;

    const NetworkAdapterList* FAdapters;
    const SerialPortList* FPorts;
    QHostAddress FReplyAddress;
    NetworkSearch FSearch;
    QList<controller_search::found_controller_row> FRows;
    bool FSearching = false;
};

extern TForm14* Form14;
