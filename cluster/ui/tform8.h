#pragma once

#include "cluster/protocol/cluster_connection.h"
#include "cluster/protocol/cluster_log.h"
#include "cluster/protocol/cluster_login.h"
#include "cluster/protocol/submission_files.h"
#include "cluster/ui/deferred_terminal_database.h"
#include "widgets/built_on_first_use.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

struct PackedProgram;

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTextEdit;
class QToolButton;
class TerminalListView;

// The cluster management window ("集群管理"): login to the cluster server, the terminal list
// kept in the terminal database with its full and incremental downloads, and the
// submissions (packed programs, group change, clearing) to the ticked terminals.  The
// main window's cluster road fills the program list and shows it modally.
class TForm8 : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);
    ~TForm8() override;

    // Opens the terminal database under the current folder (listed once the controls are
    // made); the main window's cluster road is usable only when the database exists and
    // opens.
    void FormCreate();
    void LoadTerminalList();
    void AddLog(const QString& text, quint32 colour);
    // Sends one file under `target`; false when nothing or not all of it went out.
    bool UploadFile(const QString& target, const QString& path);
    // Writes dtulist.txt with the ids of the ticked terminals; their number.  `written`
    // tells whether the file could be written.
    int WriteDtuList(bool* written = nullptr);
    // Lists the packed programs the main window's cluster road compiled.
    void listPackedPrograms(const QList<PackedProgram>& programs);

    // For tests: the connection's waits and the pings before a login.
    ClusterConnection& connection() { return FConnection; }
    void setPings(login_pings pings) { FPings = std::move(pings); }
    bool exchangeRunning() const { return FExchangeRunning; }

    QToolButton* btn_server_set;
    QToolButton* btn_connect;
    QToolButton* btn_disconnect;
    QToolButton* btn_list_update_all;
    QToolButton* btn_list_update;
    TerminalListView* lv1;
    QTabWidget* pgc1;
    QWidget* ts1;
    QWidget* ts2;
    QWidget* ts3;
    // The packed programs, listed by the main window before each showing.
    QListWidget* chklst_prg;
    QGroupBox* grp_type;
    QCheckBox* chk_prg;
    QCheckBox* chk_attr;
    QCheckBox* chk_scan;
    QCheckBox* chk_time;
    QCheckBox* chk_set_bri;
    QCheckBox* chk_soft;
    QPushButton* btn_send;
    QPushButton* btn_clear;
    QComboBox* cbb_dtu_group;
    QPushButton* btn_dtu_group;
    QPushButton* btn_dtu_group_refresh;
    QStatusBar* stat1;
    QLabel* stat1_panel0;
    QLabel* stat1_panel1;
    QLabel* stat1_panel2;
    QTextEdit* redt_info;

public Q_SLOTS:
    void btn_connectClick();
    void btn_disconnectClick();
    void btn_list_update_allClick();
    void btn_list_updateClick();
    void btn_sendClick();
    void btn_dtu_groupClick();
    void btn_clearClick();
    void btn_dtu_group_refreshClick();
    void btn_server_setClick();
    // FormCloseQuery: closing always logs out.
    void reject() override;

private:
    void buildControls() override;
    struct submission {
        QPushButton* button;
        QList<submission_files::com_entry> entries;
        QStringList packed_files;
        cluster_command commit;
        QString closing_line;
        QString failure_line;
    };
    void buildWindow();
    // The database's terminals and last update time in the window.
    void showDatabase();
    QWidget* buildContentPage();
    QWidget* buildTerminalPage();
    cluster_log log();
    void loginFailed();
    void setListButtons(bool on);
    // Logs out when the connection ended or went out of step; whether it did.
    bool logOutWhenUnusable();
    void downloadList(cluster_command which);
    bool storeReceivedList(const QString& file, bool fullList, const QDateTime& downloadStart);
    bool readyToSubmit(const std::function<bool()>& ownCheck);
    void runSubmission(const submission& s);
    // The terminal database, opened when first needed.
    TerminalDatabase* database();
    // The time as the user's other times show; `fallback` when it is not a time.
    void showUpdateTime(const QDateTime& moment, const QString& fallback = {});

    ClusterConnection FConnection;
    login_pings FPings;
    DeferredTerminalDatabase FDatabase;
    QString FTempDir;
    std::optional<login_reply> FLoginReply;
    bool FExchangeRunning = false;
};

extern TForm8* Form8;
