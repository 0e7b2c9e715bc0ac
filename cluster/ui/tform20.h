#pragma once

#include "cluster/protocol/cluster_connection.h"
#include "cluster/protocol/cluster_login.h"
#include "cluster/ui/deferred_terminal_database.h"
#include "widgets/built_on_first_use.h"

#include <QWidget>

#include <memory>
#include <optional>

class QPushButton;
class QTabWidget;
class QTextEdit;
class TerminalListView;

// The server management window: created like every window, never shown.  Its login serves
// the server login dialog; it keeps a connection, a terminal list and a log of its own, and
// never closes its connection (a later login while it is open fails).
class TForm20 : public BuiltOnFirstUse<QWidget> {
    Q_OBJECT
public:
    explicit TForm20(QWidget* parent = nullptr);
    ~TForm20() override;

    void FormCreate();
    // The values the next login uses (FHost, FPort, FUserName, FPassword).
    void setLoginValues(const cluster_server& server);
    // 1 after a successful login, 0 otherwise.
    int LoginServer();
    void AddLog(const QString& text, quint32 colour);
    void LoadTerminalList();

    // For tests: the connection's waits and the pings before a login.
    ClusterConnection& connection() { return FConnection; }
    void setPings(login_pings pings) { FPings = std::move(pings); }

    QTabWidget* pgc1;
    QWidget* ts1;
    QWidget* ts2;
    TerminalListView* lv1;
    QPushButton* btn_send_prg;
    QTextEdit* redt_info;

private:
    void buildControls() override;
    QString FTempDir;
    cluster_server FServer;
    std::optional<login_reply> FLoginReply;
    ClusterConnection FConnection;
    login_pings FPings;
    DeferredTerminalDatabase FDatabase;
};

extern TForm20* Form20;
