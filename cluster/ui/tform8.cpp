/*
 * Runs the cluster management window: logging in, downloading the terminal list, and submitting
 * programs or commands over one connection. A downloaded list goes through a file into the
 * database and from there into lv1, whose ticked rows name the terminals of the next submission.
 * The three submission handlers pass readyToSubmit() first and then runSubmission(). Logins,
 * downloads and submissions share FExchangeRunning, so that one of them cannot start inside the
 * waits of another. Logout is one path, btn_disconnectClick(), used by the button, a failed login,
 * an unusable connection and closing the window.
 */
#include "cluster/ui/tform8.h"

#include "cluster/db/terminal_recordset.h"
#include "cluster/protocol/cluster_exchanges.h"
#include "cluster/protocol/cluster_submission.h"
#include "cluster/ui/cluster_window_support.h"
#include "cluster/ui/terminal_list_view.h"
#include "cluster/ui/tform19.h"
#include "link/dialogs/packed_program_list.h"
#include "mainwindow/tform1.h"
#include "platform/clock.h"
#include "platform/local_time_text.h"
#include "platform/program_folder.h"
#include "platform/translation.h"
#include "widgets/message_box.h"
#include "widgets/plain_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TForm8* Form8 = nullptr;

namespace {

const QString update_time_caption = QStringLiteral("终端列表更新时间: ");

// Marks the window's exchange for as long as it runs: a second one is not started from the
// events that its waits let through.
class ExchangeMark {
public:
    // The mark does not test the flag, so callers check FExchangeRunning before making one. A
    // nested mark would clear the flag on its way out while the outer exchange still runs.
    // Clearing in the destructor covers early returns too.
    explicit ExchangeMark(bool& running) : m_running(running) { m_running = true; }
    ~ExchangeMark() { m_running = false; }
    ExchangeMark(const ExchangeMark&) = delete;
    ExchangeMark& operator=(const ExchangeMark&) = delete;

private:
    bool& m_running;
};

QToolButton* tool_button(QToolBar* bar, const char* name, const QString& caption) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(button);
    return button;
}

QCheckBox* content_box(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setEnabled(false);
    return box;
}

// The log's line for a submission file that could not be written.
QString cannotWrite(const QString& path) {
    return translation::text(QStringLiteral("Message"), QStringLiteral("CannotWrite"),
                             QStringLiteral("Cannot write %1"), QStringLiteral("无法写入 %1"))
        .arg(path);
}

QString commandNotSubmitted() {
    return translation::text(QStringLiteral("Message"), QStringLiteral("CommandNotSubmitted"),
                             QStringLiteral("The command could not be submitted!"),
                             QStringLiteral("命令提交失败!"));
}

} // namespace

TForm8::TForm8(QWidget* parent) : BuiltOnFirstUse<QDialog>(parent) {
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("集群管理"));
    resize(1180, 640);
    FPings = system_pings(FConnection.timing().ping_timeout_ms, true);
    // A status text may come before the controls exist, so they are built before the label is
    // touched. The handler holds a pointer to this window, which owns the connection.
    FConnection.setStatusHandler([this](const QString& text) {
        ensureBuilt();
        stat1_panel0->setText(text);
    });
    FormCreate();
}

void TForm8::buildControls() {
    buildWindow();
    // The rows and the time label are filled only after buildWindow() has made them. FormCreate()
    // looked at the file in the constructor, so available() already has its answer here; the
    // database itself may first be opened by this step.
    if (FDatabase.available())
        showDatabase();
}

TForm8::~TForm8() = default;

void TForm8::buildWindow() {
    auto* bar = new QToolBar(this);
    btn_server_set = tool_button(bar, "btn_server_set", QStringLiteral("设置"));
    btn_connect = tool_button(bar, "btn_connect", QStringLiteral("登陆"));
    btn_disconnect = tool_button(bar, "btn_disconnect", QStringLiteral("断开"));
    btn_list_update_all = tool_button(bar, "btn_list_update_all", QStringLiteral("初始化"));
    btn_list_update = tool_button(bar, "btn_list_update", QStringLiteral("刷新"));
    connect(btn_server_set, &QToolButton::clicked, this, &TForm8::btn_server_setClick);
    connect(btn_connect, &QToolButton::clicked, this, &TForm8::btn_connectClick);
    connect(btn_disconnect, &QToolButton::clicked, this, &TForm8::btn_disconnectClick);
    connect(btn_list_update_all, &QToolButton::clicked, this, &TForm8::btn_list_update_allClick);
    connect(btn_list_update, &QToolButton::clicked, this, &TForm8::btn_list_updateClick);

    lv1 = new TerminalListView(this);
    pgc1 = new QTabWidget(this);
    pgc1->setObjectName(QStringLiteral("pgc1"));
    ts1 = buildContentPage();
    ts2 = buildTerminalPage();
    ts3 = new QWidget;
    pgc1->addTab(ts1, QStringLiteral("内容管理"));
    pgc1->addTab(ts2, QStringLiteral("终端管理"));
    pgc1->addTab(ts3, QStringLiteral("用户管理"));
    pgc1->setCurrentWidget(ts2);

    redt_info = new QTextEdit(this);
    redt_info->setContextMenuPolicy(Qt::NoContextMenu);
    redt_info->setObjectName(QStringLiteral("redt_info"));
    redt_info->setReadOnly(true);
    redt_info->setFont(QFont(QStringLiteral("Tahoma")));
    redt_info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    stat1 = new QStatusBar(this);
    stat1->setSizeGripEnabled(false);
    stat1_panel0 = plain_label(QStringLiteral("状态"), stat1);
    stat1_panel0->setFixedWidth(128);
    stat1_panel1 = plain_label(QStringLiteral("上次更新时间"), stat1);
    stat1_panel1->setFixedWidth(256);
    stat1_panel2 = plain_label(QStringLiteral("用户信息"), stat1);
    stat1_panel2->setMinimumWidth(50);
    stat1->addWidget(stat1_panel0);
    stat1->addWidget(stat1_panel1);
    stat1->addWidget(stat1_panel2, 1);

    auto* middle = new QSplitter(Qt::Horizontal, this);
    middle->addWidget(lv1);
    middle->addWidget(pgc1);
    middle->setStretchFactor(0, 1);
    middle->setSizes({860, 300});
    auto* vertical = new QSplitter(Qt::Vertical, this);
    vertical->addWidget(middle);
    vertical->addWidget(redt_info);
    vertical->setStretchFactor(0, 3);
    vertical->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(vertical, 1);
    layout->addWidget(stat1);

    // btn_send and btn_clear exist only because buildContentPage() has run, so this block cannot
    // move above that call. The four stay off until a login succeeds.
    btn_list_update_all->setEnabled(false);
    btn_list_update->setEnabled(false);
    btn_send->setEnabled(false);
    btn_clear->setEnabled(false);
}

QWidget* TForm8::buildContentPage() {
    auto* page = new QWidget;
    chklst_prg = packed_program_list::create(page);
    grp_type = new QGroupBox(QStringLiteral("选择要更新的内容"), page);
    chk_prg = content_box(grp_type, "chk_prg", QStringLiteral("更新节目"));
    chk_prg->setEnabled(true);
    chk_prg->setChecked(true);
    chk_attr = content_box(grp_type, "chk_attr", QStringLiteral("屏幕参数"));
    chk_scan = content_box(grp_type, "chk_scan", QStringLiteral("扫描配置"));
    chk_time = content_box(grp_type, "chk_time", QStringLiteral("校正时间"));
    chk_set_bri = content_box(grp_type, "chk_set_bri", QStringLiteral("亮度调整"));
    chk_soft = content_box(grp_type, "chk_soft", QStringLiteral("定时开关屏"));
    auto* boxes = new QGridLayout(grp_type);
    const QList<QCheckBox*> all = {chk_prg, chk_attr, chk_scan, chk_time, chk_set_bri, chk_soft};
    for (int i = 0; i < all.size(); ++i)
        boxes->addWidget(all[i], i / 2, i % 2);
    btn_send = new QPushButton(QStringLiteral("提交内容更新"), page);
    btn_send->setObjectName(QStringLiteral("btn_send"));
    btn_clear = new QPushButton(QStringLiteral("取消内容更新"), page);
    btn_clear->setObjectName(QStringLiteral("btn_clear"));
    connect(btn_send, &QPushButton::clicked, this, &TForm8::btn_sendClick);
    connect(btn_clear, &QPushButton::clicked, this, &TForm8::btn_clearClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_send);
    buttons->addWidget(btn_clear);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(plain_label(QStringLiteral("节目列表"), page));
    layout->addWidget(chklst_prg, 1);
    layout->addWidget(grp_type);
    layout->addLayout(buttons);
    return page;
}

QWidget* TForm8::buildTerminalPage() {
    auto* page = new QWidget;
    cbb_dtu_group = new QComboBox(page);
    cbb_dtu_group->setObjectName(QStringLiteral("cbb_dtu_group"));
    cbb_dtu_group->setEditable(true);
    cbb_dtu_group->setInsertPolicy(QComboBox::NoInsert);
    cbb_dtu_group->addItems({QStringLiteral("分组1"), QStringLiteral("分组2")});
    // addItems() on an empty box selects the first item; -1 undoes that, so a group has to be
    // picked before one can be submitted.
    cbb_dtu_group->setCurrentIndex(-1);
    btn_dtu_group = new QPushButton(QStringLiteral("提交"), page);
    btn_dtu_group->setObjectName(QStringLiteral("btn_dtu_group"));
    btn_dtu_group_refresh = new QPushButton(QStringLiteral("刷新可用分组"), page);
    btn_dtu_group_refresh->setObjectName(QStringLiteral("btn_dtu_group_refresh"));
    connect(btn_dtu_group, &QPushButton::clicked, this, &TForm8::btn_dtu_groupClick);
    connect(btn_dtu_group_refresh, &QPushButton::clicked, this,
            &TForm8::btn_dtu_group_refreshClick);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(plain_label(QStringLiteral("更改分组"), page));
    layout->addWidget(cbb_dtu_group);
    layout->addWidget(btn_dtu_group);
    layout->addWidget(btn_dtu_group_refresh);
    layout->addStretch(1);
    return page;
}

// --- Creation and the list -----------------------------------------------------------

void TForm8::FormCreate() {
    // The trailing slash is needed, since later paths append file names straight to FTempDir.
    FTempDir = program_folder::file(QStringLiteral("tmp/"));
    FDatabase.lookAtFile();
    // The list is shown when the window's controls are made.
    if (FDatabase.available() && controlsBuilt())
        showDatabase();
    // When Form1 is null, nothing is switched. The database may still be unopened at this point,
    // so database() takes the command away later if the first opening fails.
    if (Form1)
        Form1->setClusterCommandEnabled(FDatabase.available());
}

TerminalDatabase* TForm8::database() {
    // Read before get(), because get() may open the file and turn the state from unopened to
    // failed. With true before and a null after, the failure has just happened; on later calls
    // offered is already false and the command is left alone.
    const bool offered = FDatabase.available();
    TerminalDatabase* opened = FDatabase.get();
    // A database that fails when it is first opened takes the cluster command away, as a
    // failure found at start-up does.
    if (offered && !opened && Form1)
        Form1->setClusterCommandEnabled(false);
    return opened;
}

void TForm8::showDatabase() {
    LoadTerminalList();
    if (TerminalDatabase* opened = database())
        if (const std::optional<QString> time = opened->lastUpdateTime())
            showUpdateTime(TerminalDatabase::readTime(*time), *time);
}

void TForm8::LoadTerminalList() {
    ensureBuilt();
    if (TerminalDatabase* opened = database())
        lv1->fill(opened->terminals().value_or(QList<terminal_record>()));
}

void TForm8::AddLog(const QString& text, quint32 colour) {
    ensureBuilt();
    add_cluster_log_line(*redt_info, text, colour);
}

cluster_log TForm8::log() {
    // Uses redt_info without building it, so callers need the controls to exist. The status
    // callback holds this window and must not outlive it.
    return cluster_log_into(*redt_info,
                            [this](const QString& text) { stat1_panel0->setText(text); });
}

void TForm8::showUpdateTime(const QDateTime& moment, const QString& fallback) {
    stat1_panel1->setText(update_time_caption +
                          (moment.isValid() ? short_date_long_time_text(moment) : fallback));
}

// --- Login and logout ----------------------------------------------------------------

void TForm8::btn_connectClick() {
    if (FExchangeRunning)
        return;
    const ExchangeMark mark(FExchangeRunning);
    btn_connect->setEnabled(false);
    const cluster_server server = Form19 ? Form19->loginSettings() : cluster_server{};
    const cluster_log out = log();
    const login_attempt attempt = attempt_login(FConnection, server, FPings, out);
    // The reply may be dereferenced only past this test. loginFailed() closes whatever the attempt
    // left open and turns the login button on again.
    if (attempt.end != login_end::answered) {
        loginFailed();
        return;
    }
    FLoginReply = attempt.reply;
    const login_reply& reply = *attempt.reply;
    stat1_panel2->setText(
        QStringLiteral(
            "登陆用户[ %1 ] ; 管理的终端分组[ %2 ]  ; 管理的节目位置[ %3 ] ; 其它信息[ %4 ]")
            .arg(server.user, reply.terminal_groups, reply.program_location,
                 reply.other_information));
    const auto [line, colour] = login_status_line(reply.status);
    AddLog(line, colour);
    if (reply.status != login_reply::logged_in) {
        loginFailed();
        return;
    }
    // From manager_level upwards the terminal and user tabs show; a lower level sees just the
    // content tab. This is set at each successful login, so a change of user takes effect without
    // rebuilding the pages.
    const bool manager = reply.level >= login_reply::manager_level;
    pgc1->setTabVisible(pgc1->indexOf(ts1), true);
    pgc1->setTabVisible(pgc1->indexOf(ts2), manager);
    pgc1->setTabVisible(pgc1->indexOf(ts3), manager);
    // False means the stored list belongs to another server or user, and its terminal ids need not
    // fit this one. Then only the full download is turned on here; the end of that download turns
    // on the rest through setListButtons(true).
    const bool sameList = record_login_owner(database(), server, out);
    btn_connect->setEnabled(false);
    btn_disconnect->setEnabled(true);
    btn_list_update_all->setEnabled(true);
    if (sameList) {
        btn_list_update->setEnabled(true);
        btn_send->setEnabled(true);
        btn_clear->setEnabled(true);
    }
}

void TForm8::loginFailed() {
    btn_disconnectClick();
    btn_connect->setEnabled(true);
}

void TForm8::btn_disconnectClick() {
    ensureBuilt();
    // The line is logged only when close() returns true. FExchangeRunning is not tested here, so a
    // logout can come in the middle of an exchange; downloadList() looks at the connection again
    // after its exchange before it turns buttons on.
    if (FConnection.close())
        AddLog(QStringLiteral("已断开服务器!"), log_black);
    btn_connect->setEnabled(true);
    btn_disconnect->setEnabled(false);
    setListButtons(false);
}

void TForm8::setListButtons(bool on) {
    btn_list_update_all->setEnabled(on);
    btn_list_update->setEnabled(on);
    btn_send->setEnabled(on);
    btn_clear->setEnabled(on);
}

void TForm8::reject() {
    // QDialog sends both Esc and the window's close button through reject(), so either one logs
    // out before the window hides.
    btn_disconnectClick();
    QDialog::reject();
}

bool TForm8::UploadFile(const QString& target, const QString& path) {
    return cluster_exchange::upload_file(FConnection, target, path, log());
}

// --- List downloads ------------------------------------------------------------------

void TForm8::btn_list_update_allClick() {
    downloadList(cluster_command::full_list);
}

void TForm8::btn_list_updateClick() {
    downloadList(cluster_command::list_changes);
}

// Both list buttons end here. storeReceivedList() stores the received file and refreshes the rows,
// and the buttons come back last, once the connection has proved usable. If it is not open at the
// start, the exchange is skipped and logOutWhenUnusable() decides about the buttons.
void TForm8::downloadList(cluster_command which) {
    if (FExchangeRunning)
        return;
    const ExchangeMark mark(FExchangeRunning);
    const bool full = which == cluster_command::full_list;
    QToolButton* own = full ? btn_list_update_all : btn_list_update;
    // Taken before the request and moved back, so the time handed to storeList() is earlier than
    // the download itself: a start at 12:00:10 counts as 12:00:09 for the full list and as
    // 12:00:07 for changes.
    const QDateTime start = clock_source::now().addSecs(full ? -1 : -3);
    own->setEnabled(false);
    if (FConnection.isOpen()) {
        TerminalDatabase* opened = full ? nullptr : database();
        const cluster_time since =
            full ? cluster_time{}
                 : cluster_time::fromText(opened ? opened->lastUpdateTime().value_or(QString())
                                                 : QString());
        const cluster_exchange::list_download got =
            cluster_exchange::download_list(FConnection, which, since, FTempDir, log());
        if (got.outcome == cluster_exchange::list_outcome::received) {
            const bool stored = storeReceivedList(got.file, full, start);
            // The list is done only once it is in the table.
            if (stored)
                AddLog(full ? QStringLiteral("终端列表初始化完成!")
                            : QStringLiteral("终端列表更新完成!"),
                       log_black);
            if (stored || !full)
                showUpdateTime(clock_source::now());
        } else if (got.outcome == cluster_exchange::list_outcome::file_cut &&
                   !FConnection.closedHere() && !FConnection.errorText().isEmpty()) {
            // A logout meanwhile (断开, or closing the window) is the user's own doing and
            // has been logged: there is nothing to tell.
            message_box::inform(this, FConnection.errorText());
        }
    }
    // A logout has just set the buttons, so turning them on below would offer exchanges on a
    // closed connection.
    if (logOutWhenUnusable())
        return;
    // All four come on, which also ends the restricted state after a login whose list belonged to
    // someone else. A download of changes switched off only its own button.
    if (full)
        setListButtons(true);
    else
        btn_list_update->setEnabled(true);
}

bool TForm8::logOutWhenUnusable() {
    // A connection that ended, or whose next bytes can no longer be told apart, serves no
    // further exchange: the window shows it logged out.
    if (FConnection.isConnected() && !FConnection.outOfStep())
        return false;
    btn_disconnectClick();
    return true;
}

// Reads the downloaded file, stores its terminals and reloads the rows from the database, not from
// the file, so the view shows what was stored. The file is deleted only after that storing; a
// false result leaves both the file and the shown rows as they were.
bool TForm8::storeReceivedList(const QString& file, bool fullList, const QDateTime& downloadStart) {
    const terminal_recordset received = terminal_recordset::readFile(file);
    if (!received.ok) {
        AddLog(translation::text(QStringLiteral("Message"), QStringLiteral("TerminalListMalformed"),
                                 QStringLiteral("The terminal list is malformed: %1"),
                                 QStringLiteral("终端列表格式错误: %1"))
                   .arg(received.error),
               log_red);
        return false;
    }
    TerminalDatabase* opened = database();
    if (!opened)
        return false;
    const TerminalDatabase::store_result stored =
        opened->storeList(received.terminals, fullList, downloadStart);
    if (!stored.stored) {
        AddLog(translation::text(QStringLiteral("Message"), QStringLiteral("TerminalListNotStored"),
                                 QStringLiteral("The terminal list could not be stored: %1"),
                                 QStringLiteral("终端列表保存失败: %1"))
                   .arg(stored.error),
               log_red);
        return false;
    }
    QFile::remove(file);
    LoadTerminalList();
    return true;
}

// --- Submissions ---------------------------------------------------------------------

int TForm8::WriteDtuList(bool* written) {
    const QStringList ids = lv1->tickedIds();
    QDir().mkpath(FTempDir);
    // Written even when nothing is ticked. dtulist() then gives no bytes, so the ids of an earlier
    // submission do not stay behind in the file.
    const bool ok = submission_files::write(FTempDir + submission_files::dtulist_name,
                                            submission_files::dtulist(ids));
    if (written)
        *written = ok;
    return int(ids.size());
}

void TForm8::runSubmission(const submission& s) {
    const ExchangeMark mark(FExchangeRunning);
    s.button->setEnabled(false);
    const QString comlist = FTempDir + submission_files::comlist_name;
    if (!submission_files::write(comlist, submission_files::comlist(s.entries))) {
        AddLog(cannotWrite(comlist), log_red);
        s.button->setEnabled(true);
        return;
    }
    // Program files come first and the two lists last. With programs 1 and 3 the order is
    // prg1.prz, prg3.prz, comlist.xml, dtulist.txt.
    const QStringList files =
        s.packed_files + QStringList{comlist, FTempDir + submission_files::dtulist_name};
    const submission_end end = run_submission(FConnection, files, s.commit, log());
    s.button->setEnabled(true);
    if (end == submission_end::committed) {
        AddLog(s.closing_line, log_black);
        return;
    }
    AddLog(s.failure_line, log_red);
    // Comes after the button is back on, because the logout turns btn_send and btn_clear off
    // again, and after the failure line, so the log tells of the failure before the disconnection.
    logOutWhenUnusable();
}

// Steps every submission takes first: dtulist.txt is rewritten, at least one terminal must
// be ticked, then the handler's own check.
bool TForm8::readyToSubmit(const std::function<bool()>& ownCheck) {
    // Tested first, so that dtulist.txt is not rewritten while a running submission may still be
    // uploading it.
    if (FExchangeRunning)
        return false;
    bool written = false;
    if (WriteDtuList(&written) < 1) {
        message_box::inform(this, QStringLiteral("未选择终端!"));
        return false;
    }
    if (ownCheck && !ownCheck())
        return false;
    if (!written) {
        AddLog(cannotWrite(FTempDir + submission_files::dtulist_name), log_red);
        return false;
    }
    return true;
}

void TForm8::btn_sendClick() {
    const bool ready = readyToSubmit([this] {
        const QList<QCheckBox*> boxes = {chk_prg,  chk_attr,    chk_scan,
                                         chk_time, chk_set_bri, chk_soft};
        if (std::any_of(boxes.begin(), boxes.end(), [](QCheckBox* b) { return b->isChecked(); }))
            return true;
        message_box::inform(this, QStringLiteral("请选择更新的内容!"));
        return false;
    });
    if (!ready)
        return;
    submission s{btn_send,
                 {},
                 {},
                 cluster_command::commit_content,
                 QStringLiteral("发送完成!"),
                 translation::text(QStringLiteral("Message"), QStringLiteral("SubmissionFailed"),
                                   QStringLiteral("Sending failed!"), QStringLiteral("发送失败!"))};
    if (chk_prg->isChecked()) {
        for (int row = 0; row < chklst_prg->count(); ++row) {
            if (!packed_program_list::ticked(*chklst_prg, row))
                continue;
            // Rows count from 0 and positions from 1, and unticked rows leave gaps: rows 0 and 2
            // give positions 1 and 3, so prg1/prg1.prz and prg3/prg3.prz. The entry names the bare
            // file and the path says where it lies on disk, so both must use the same number.
            const int position = row + 1;
            s.entries.append(submission_files::program(position));
            s.packed_files.append(FTempDir + QStringLiteral("prg%1/prg%1.prz").arg(position));
        }
    }
    runSubmission(s);
}

void TForm8::btn_dtu_groupClick() {
    // Filled by the check and read after it; once ready is true it is a valid index, so itemText()
    // below has a group to give.
    int chosen = -1;
    const bool ready = readyToSubmit([this, &chosen] {
        // A text typed in and not picked from the list is no group.
        chosen = cbb_dtu_group->currentIndex();
        // Typing leaves the index alone: after picking 分组1 and adding a 2, the index is still 0
        // but the text is 分组12, which is refused.
        if (chosen >= 0 && cbb_dtu_group->currentText() == cbb_dtu_group->itemText(chosen))
            return true;
        message_box::inform(this, QStringLiteral("未选择分组!"));
        return false;
    });
    if (!ready)
        return;
    runSubmission({btn_dtu_group,
                   {submission_files::group_change(cbb_dtu_group->itemText(chosen))},
                   {},
                   cluster_command::commit_command,
                   QStringLiteral("命令已提交!"),
                   commandNotSubmitted()});
}

void TForm8::btn_clearClick() {
    // No check beyond the ticked terminals, since clearing needs neither content nor a group.
    if (!readyToSubmit({}))
        return;
    runSubmission({btn_clear,
                   {submission_files::clear()},
                   {},
                   cluster_command::commit_command,
                   QStringLiteral("命令已提交!"),
                   commandNotSubmitted()});
}

void TForm8::btn_dtu_group_refreshClick() {
    // No request is made; the names come from the latest login reply, which a logout does not
    // discard. Before the first reply the choices are emptied.
    const QString groups = FLoginReply ? FLoginReply->terminal_groups : QString();
    // split() on an empty text gives one empty name, not an empty list, so last() has something to
    // read. "a,b," gives a, b and an empty name, which is dropped.
    QStringList names = groups.split(QLatin1Char(','));
    // A list that ends with a separator has no empty last name; an empty text, no name.
    if (names.last().isEmpty())
        names.removeLast();
    cbb_dtu_group->clear();
    cbb_dtu_group->addItems(names);
    cbb_dtu_group->setCurrentIndex(-1);
}

void TForm8::btn_server_setClick() {
    // Blocks until the dialog closes. Nothing is copied back, since btn_connectClick() reads the
    // dialog's edits at each login.
    if (Form19)
        Form19->exec();
}

void TForm8::listPackedPrograms(const QList<PackedProgram>& programs) {
    // The programs may be listed before the window has been used, when chklst_prg does not exist
    // yet.
    ensureBuilt();
    packed_program_list::fill(*chklst_prg, programs);
}
