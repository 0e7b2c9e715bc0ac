/*
 * Edits the current card's controller, link and screen settings and sends them to the controller
 * over the channel of Form9. The controls are built on first use and filled from the card when the
 * dialog is shown. From then on a choice of model narrows the colour modes, the colour mode limits
 * the height and the height limits the width. Link choices, colour mode and polarities reach the
 * card as they are made, while size, screen name and scan file wait for done(), which every way of
 * closing passes through. Sending screen parameters reads the controls, so unsaved values go out
 * too.
 */
#include "link/dialogs/tform10.h"

#include "link/dialogs/tform16.h"
#include "link/dialogs/tform9.h"
#include "link/protocol/clock_payload.h"
#include "link/protocol/scan_parameter_files.h"
#include "link/protocol/screen_parameter_block.h"
#include "link/transport/link_texts.h"
#include "link/transport/parameter_exchange.h"
#include "link/transport/single_frame_exchange.h"
#include "mainwindow/tform1.h"
#include "mainwindow/tform2.h"
#include "mainwindow/tform4.h"
#include "model/controller_summary.h"
#include "model/controller_table.h"
#include "model/derived_card_fields.h"
#include "model/document_rings.h"
#include "model/loading_guard.h"
#include "model/screen_limits.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/network_adapter_list.h"
#include "platform/program_folder.h"
#include "platform/serial_port_list.h"
#include "platform/translation.h"
#include "regions/panel/tform3.h"
#include "widgets/log_pane.h"
#include "widgets/message_box.h"
#include "widgets/plain_text.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include <memory>

TForm10* Form10 = nullptr;

namespace {

// The id of the fixed-address button in rg_net_mode_items; the ids are the places in the name list
// of buildNetworkGroup, so the two must change together.
constexpr int fixed_address_item = 1;
constexpr int default_controller_port = 50612;
constexpr int max_log_lines = 500;

// The language file the main window names, opened anew (nullptr when none exists).
std::unique_ptr<IniFile> namedLanguageFile() {
    // Null tells the callers that there is no language file, and they hand that null on to the
    // text functions.
    if (!Form1 || Form1->languageFileName().isEmpty() ||
        !QFileInfo(Form1->languageFileName()).isFile())
        return nullptr;
    return std::make_unique<IniFile>(Form1->languageFileName());
}

// Text of the main window's open language file; only called while one is open.
QString languageText(const char* section, const char* key, const char* english) {
    // All three arguments are read as Latin-1, so a Chinese literal passed here would come out
    // garbled.
    return translation::languageFile()->readString(QLatin1String(section), QLatin1String(key),
                                                   QLatin1String(english));
}

// A port the system does not offer still counts when it names an existing device (a
// pseudo-terminal the system does not list); an old "COM3" does not.
bool portIsPresent(const QString& name, const QStringList& offered) {
    // The leading slash is asked for first, so that a file in the working directory that happens
    // to be called "COM3" does not pass for a port.
    return offered.contains(name) || (name.startsWith(QLatin1Char('/')) && QFileInfo::exists(name));
}

// Column 2 stays free for the notes some rows carry, such as the size maximum or the unavailable
// mark. The label is returned because ApplyLanguage retitles it later.
QLabel* addRow(QGridLayout* grid, int row, const QString& caption, QWidget* field,
               QWidget* parent) {
    auto* label = plain_label(caption, parent);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    return label;
}

// The upper bound is a wide start that setSizeLimit narrows once a model is known. The step
// governs the arrows alone: a typed number may lie between steps until snapSize runs on leaving
// the box.
QSpinBox* sizeBox(QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(screen_size_step, 999999);
    box->setSingleStep(screen_size_step);
    return box;
}

// What the user is told when a field shown cannot go into the block (a project file may
// hold a value no list offers).
QString unsendable_text(screen_parameter_block::field field) {
    using enum screen_parameter_block::field;
    // Without a default branch the compiler can warn when a field is added to the enum and not
    // handled here; the return after the switch serves values outside the enum.
    switch (field) {
    case name:
        return translation::text(
                   QStringLiteral("Message"), QStringLiteral("ScreenNameTooLong"),
                   QStringLiteral(
                       "The screen name is longer than %1 characters; nothing was sent!"),
                   QStringLiteral("显示屏名称超过%1个字符,未发送!"))
            .arg(screen_parameter_block::max_name_length);
    case width:
        return translation::text(
            QStringLiteral("Message"), QStringLiteral("ScreenWidthOutOfRange"),
            QStringLiteral("The screen width is out of range; nothing was sent!"),
            QStringLiteral("屏幕宽度超出范围,未发送!"));
    case height:
        return translation::text(
            QStringLiteral("Message"), QStringLiteral("ScreenHeightOutOfRange"),
            QStringLiteral("The screen height is out of range; nothing was sent!"),
            QStringLiteral("屏幕高度超出范围,未发送!"));
    case colour_mode:
        return translation::text(
            QStringLiteral("Message"), QStringLiteral("ColourOutOfRange"),
            QStringLiteral("The colour is out of range; choose it again and send!"),
            QStringLiteral("颜色超出范围,请重新选择后发送!"));
    case oe_polarity:
        return translation::text(
            QStringLiteral("Message"), QStringLiteral("OePolarityOutOfRange"),
            QStringLiteral("The OE polarity is out of range; choose it again and send!"),
            QStringLiteral("OE极性超出范围,请重新选择后发送!"));
    case data_polarity:
        return translation::text(
            QStringLiteral("Message"), QStringLiteral("DataPolarityOutOfRange"),
            QStringLiteral("The data polarity is out of range; choose it again and send!"),
            QStringLiteral("数据极性超出范围,请重新选择后发送!"));
    }
    return QString();
}

} // namespace

// No controls are made here, so creating the dialog at program start stays cheap; buildScanGroup
// later fills its list from the names gathered below.
TForm10::TForm10(QWidget* parent)
    : BuiltOnFirstUse<QDialog>(parent), FPorts(&SerialPortList::system()),
      FAdapters(&NetworkAdapterList::system()), FWidthMax(TForm4::max_width),
      FHeightMax(TForm4::max_height) {
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("屏参设置"));
    // The installed files are listed once: files added later appear after the next start.
    const scan_parameter_files::listing scans = scan_parameter_files::list(
        program_folder::file(QStringLiteral("zx")), QStringLiteral("*.zx"));
    // The two lists run in parallel: item i of cbb_scan shows display name i and stands for file
    // name i. Sorting or filtering one without the other would send the wrong file.
    FScanNames = scans.display_names;
    cbb_scan_file = scans.file_names;
}

// The groups must exist before the layouts take them in, and ApplyLanguage comes last because it
// touches controls of all the groups and the buttons.
void TForm10::buildControls() {
    pgc1 = new QTabWidget(this);
    ts1 = new QWidget(pgc1);
    pgc1->addTab(ts1, QStringLiteral("基本参数"));
    // The read-back page holds the log pane the serial search writes its check failures to;
    // its tab is never shown.
    ts_read = new QWidget(pgc1);
    redt_log = new QTextEdit(ts_read);
    redt_log->setContextMenuPolicy(Qt::NoContextMenu);
    redt_log->setReadOnly(true);
    (new QVBoxLayout(ts_read))->addWidget(redt_log);
    // addTab returns the new page's index, which setTabVisible needs. The page itself stays alive,
    // so AddLog can write to it.
    pgc1->setTabVisible(pgc1->addTab(ts_read, QString()), false);

    buildControllerGroup();
    buildSerialGroup();
    buildNetworkGroup();
    buildScreenGroup();
    buildScanGroup();
    buildButtons();

    // The serial and network groups share this column; showCommGroups shows at most one of them,
    // and the layout gives a hidden group no room.
    auto* left = new QVBoxLayout;
    left->addWidget(grp_control);
    left->addWidget(grp_com_set);
    left->addWidget(grp_net_set);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(grp_screen);
    right->addWidget(grp_scan);
    right->addStretch(1);
    auto* columns = new QHBoxLayout(ts1);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {sbtn_set_time, sbtn_send, sbtn_close})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgc1);
    layout->addLayout(buttons);
    resize(680, sizeHint().height());
    ApplyLanguage();
}

void TForm10::buildControllerGroup() {
    grp_control = new QGroupBox(QStringLiteral("控制器参数"), ts1);
    auto* grid = new QGridLayout(grp_control);
    cbb_control = new QComboBox(grp_control);
    // A placeholder that fillModelList replaces with the known models at each showing.
    cbb_control->addItem(QStringLiteral("QV-R7"));
    lbl_control = addRow(grid, 0, QStringLiteral("控制器型号"), cbb_control, grp_control);
    cbb_mode = new QComboBox(grp_control);
    lbl_mode = addRow(grid, 1, QStringLiteral("通信方式"), cbb_mode, grp_control);
    ud_width = sizeBox(grp_control);
    // The spin box's inner edit is kept because snapSize needs the text as typed, which value()
    // does not give when it is no number.
    edt_width = ud_width->findChild<QLineEdit*>();
    lbl_width = addRow(grid, 2, QStringLiteral("宽度"), ud_width, grp_control);
    lbl_max_width = plain_label(grp_control);
    grid->addWidget(lbl_max_width, 2, 2);
    ud_height = sizeBox(grp_control);
    edt_height = ud_height->findChild<QLineEdit*>();
    lbl_height = addRow(grid, 3, QStringLiteral("高度"), ud_height, grp_control);
    lbl_max_height = plain_label(grp_control);
    grid->addWidget(lbl_max_height, 3, 2);
    redt_info = new QTextEdit(grp_control);
    redt_info->setContextMenuPolicy(Qt::NoContextMenu);
    redt_info->setReadOnly(true);
    grid->addWidget(redt_info, 4, 0, 1, 3);

    // activated reports choices of the user and not setCurrentIndex from code, so code that
    // selects an item must call the handler itself, as FormShow does. valueChanged reports both,
    // which is why setSize blocks it.
    connect(cbb_control, &QComboBox::activated, this, &TForm10::cbb_controlChange);
    connect(cbb_mode, &QComboBox::activated, this, &TForm10::cbb_modeChange);
    connect(ud_width, &QSpinBox::valueChanged, this, &TForm10::edt_widthChange);
    connect(ud_height, &QSpinBox::valueChanged, this, &TForm10::edt_heightChange);
    connect(ud_width, &QSpinBox::editingFinished, this, &TForm10::edt_widthExit);
    connect(ud_height, &QSpinBox::editingFinished, this, &TForm10::edt_heightExit);
}

void TForm10::buildSerialGroup() {
    grp_com_set = new QGroupBox(QStringLiteral("串口设置"), ts1);
    auto* grid = new QGridLayout(grp_com_set);
    // Editable: a port the system does not list (a pseudo-terminal) can be typed in.
    cbb_no = new QComboBox(grp_com_set);
    cbb_no->setEditable(true);
    // With the default policy, Enter would add the typed text to the list, and
    // showPortAvailability would from then on count that port as offered by the system.
    cbb_no->setInsertPolicy(QComboBox::NoInsert);
    lbl_no = addRow(grid, 0, QStringLiteral("串口号"), cbb_no, grp_com_set);
    lbl_no_missing = plain_label(QStringLiteral("(不可用)"), grp_com_set);
    lbl_no_missing->hide();
    grid->addWidget(lbl_no_missing, 0, 2);
    cbb_btl = new QComboBox(grp_com_set);
    cbb_btl->addItems({QStringLiteral("57600"), QStringLiteral("115200")});
    // Shown but not selectable: adding the items selects the first, so writeBack stores 57600
    // unless code picks another.
    cbb_btl->setEnabled(false);
    lbl_btl = addRow(grid, 1, QStringLiteral("波特率"), cbb_btl, grp_com_set);

    connect(cbb_no, &QComboBox::activated, this, &TForm10::cbb_noChange);
    connect(cbb_no, &QComboBox::editTextChanged, this, &TForm10::showPortAvailability);
    // textEdited reports typing alone, whereas editTextChanged above also reports a picked item.
    // The card thus takes typed names here and picked ones through cbb_noChange.
    connect(cbb_no->lineEdit(), &QLineEdit::textEdited, this, &TForm10::cbb_noTextEdited);
}

void TForm10::buildNetworkGroup() {
    grp_net_set = new QGroupBox(QStringLiteral("网络设置"), ts1);
    grp_net_set->hide();
    auto* grid = new QGridLayout(grp_net_set);
    rg_net_mode = new QGroupBox(QStringLiteral("网络通信模式"), grp_net_set);
    rg_net_mode_items = new QButtonGroup(rg_net_mode);
    auto* items = new QHBoxLayout(rg_net_mode);
    const QStringList names = {link_texts::net_mode_name(net_direct),
                               link_texts::net_mode_name(net_fixed)};
    for (int i = 0; i < names.size(); ++i) {
        auto* item = new QRadioButton(names[i], rg_net_mode);
        // The id is what rg_net_modeClick stores as the card's net mode and what net_mode_name is
        // asked with, so the order of the names must match the values of net_direct and net_fixed.
        rg_net_mode_items->addButton(item, i);
        items->addWidget(item);
    }
    grid->addWidget(rg_net_mode, 0, 0, 1, 2);
    edt_ip_a = new QLineEdit(grp_net_set);
    // Fifteen characters hold the longest dotted IPv4 address, 255.255.255.255.
    edt_ip_a->setMaxLength(15);
    lbl_ip_a = addRow(grid, 1, QStringLiteral("控制器IP地址"), edt_ip_a, grp_net_set);
    ud_ip_port = new QSpinBox(grp_net_set);
    ud_ip_port->setRange(0, 65535);
    ud_ip_port->setValue(default_controller_port);
    lbl_ip_port = addRow(grid, 2, QStringLiteral("端口"), ud_ip_port, grp_net_set);
    cbb_network = new QComboBox(grp_net_set);
    lbl_network = addRow(grid, 3, QStringLiteral("网卡选择"), cbb_network, grp_net_set);
    // The adapter row stays hidden until rg_net_modeClick finds the direct mode chosen.
    lbl_network->hide();
    cbb_network->hide();
    btn_net_setting = new QPushButton(QStringLiteral("控制器网络设置"), grp_net_set);
    btn_net_setting->setAutoDefault(false);
    grid->addWidget(btn_net_setting, 4, 1);

    connect(rg_net_mode_items, &QButtonGroup::idClicked, this, &TForm10::rg_net_modeClick);
    connect(btn_net_setting, &QPushButton::clicked, this, &TForm10::btn_net_settingClick);
    connect(edt_ip_a, &QLineEdit::textEdited, this, &TForm10::edt_ip_aChange);
}

void TForm10::buildScreenGroup() {
    grp_screen = new QGroupBox(QStringLiteral("屏参设置"), ts1);
    auto* grid = new QGridLayout(grp_screen);
    edt_name = new QLineEdit(QStringLiteral("显示屏1"), grp_screen);
    edt_name->setMaxLength(32);
    lbl_name = addRow(grid, 0, QStringLiteral("显示屏名称"), edt_name, grp_screen);
    cbb_color = new QComboBox(grp_screen);
    lbl_color = addRow(grid, 1, QStringLiteral("显示屏颜色"), cbb_color, grp_screen);
    cbb_oe = new QComboBox(grp_screen);
    // The item's place is the stored value: 0 low, 1 high, 2 default. The data polarity list below
    // follows the same rule, so items may be renamed but not reordered.
    cbb_oe->addItems({QStringLiteral("低有效"), QStringLiteral("高有效"), QStringLiteral("默认")});
    cbb_oe->setCurrentIndex(2);
    lbl_oe = addRow(grid, 2, QStringLiteral("OE极性"), cbb_oe, grp_screen);
    cbb_da = new QComboBox(grp_screen);
    cbb_da->addItems({QStringLiteral("负极性"), QStringLiteral("正极性"), QStringLiteral("默认")});
    cbb_da->setCurrentIndex(2);
    lbl_da = addRow(grid, 3, QStringLiteral("数据极性"), cbb_da, grp_screen);

    connect(cbb_color, &QComboBox::activated, this, &TForm10::cbb_colorChange);
    connect(cbb_oe, &QComboBox::activated, this, &TForm10::cbb_oeChange);
    connect(cbb_da, &QComboBox::activated, this, &TForm10::cbb_daChange);
}

void TForm10::buildScanGroup() {
    grp_scan = new QGroupBox(QStringLiteral("扫描参数"), ts1);
    auto* layout = new QVBoxLayout(grp_scan);
    cbb_scan = new QComboBox(grp_scan);
    layout->addWidget(cbb_scan);
    sbtn_setting = new QPushButton(QStringLiteral("发送扫描参数"), grp_scan);
    sbtn_setting->setAutoDefault(false);
    layout->addWidget(sbtn_setting);
    // The scan list itself has no handler: its choice reaches the card when writeBack runs.
    connect(sbtn_setting, &QPushButton::clicked, this, &TForm10::sbtn_settingClick);
    cbb_scan->addItems(FScanNames);
}

void TForm10::buildButtons() {
    sbtn_send = new QPushButton(QStringLiteral("发送屏参"), this);
    // A push button in a dialog is auto-default, so Enter pressed in one of the edits could
    // otherwise trigger a send.
    sbtn_send->setAutoDefault(false);
    connect(sbtn_send, &QPushButton::clicked, this, &TForm10::sbtn_sendClick);
    // The clock is set from the main window's menu; the dialog keeps its button hidden.
    sbtn_set_time = new QPushButton(QStringLiteral("校正时间"), this);
    sbtn_set_time->hide();
    connect(sbtn_set_time, &QPushButton::clicked, this, &TForm10::sbtn_set_timeClick);
    sbtn_close = new QPushButton(QStringLiteral("保存 "), this);
    sbtn_close->setAutoDefault(false);
    connect(sbtn_close, &QPushButton::clicked, this, &TForm10::sbtn_closeClick);
}

// Null returns to the system's own list. The pointer is kept and not owned, so the list passed in
// must outlive its use here; it is asked at the next showing.
void TForm10::setSerialPorts(const SerialPortList* ports) {
    FPorts = ports ? ports : &SerialPortList::system();
}

// Works as setSerialPorts does, but the adapters are asked whenever the direct network mode is
// chosen or shown.
void TForm10::setAdapters(const NetworkAdapterList* adapters) {
    FAdapters = adapters ? adapters : &NetworkAdapterList::system();
}

// --- Showing -----------------------------------------------------------------------------

void TForm10::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window coming back from being minimised keeps what the user has typed.
    if (!event->spontaneous())
        FormShow();
}

// Fills the lists first and then selects what the card holds. While the guard lives, the port
// handlers leave the card alone, so filling cannot overwrite the stored port. Without a card the
// lists are filled and nothing is selected from storage.
void TForm10::FormShow() {
    ensureBuilt();
    const LoadingGuard loading(FLoading);
    fillSerialPorts();
    {
        const QSignalBlocker quiet(cbb_mode);
        cbb_mode->setCurrentIndex(0);
    }
    fillModelList();
    if (control_card_struct* card = current_card()) {
        {
            const QSignalBlocker quiet(cbb_control);
            // findText gives -1 for a model the list does not know. The first model is then taken,
            // unless the list is empty, where -1 has to stay.
            const int stored = cbb_control->findText(card->controller_model);
            cbb_control->setCurrentIndex(stored >= 0 || cbb_control->count() == 0 ? stored : 0);
        }
        selectStoredChoices(*card);
        // Called by hand, since selecting from code fires no activated. It works on the sizes
        // still in the spin boxes from before, so the card's sizes have to be set after it.
        if (cbb_control->currentIndex() >= 0)
            cbb_controlChange();
        // Height first: the width limit depends on it, and a width checked against the
        // height of an earlier showing could be cut for nothing.
        setSize(ud_height, card->height);
        edt_heightChange();
        setSize(ud_width, card->width);
        edt_widthChange();
    }
    // The size handlers called above have set this to 1. Reset here, it tells FormClose whether
    // the size was touched after loading; otherwise every closing would lay out all programs
    // again.
    FSizeChanged = 0;
}

void TForm10::fillModelList() {
    const QSignalBlocker quiet(cbb_control);
    cbb_control->clear();
    cbb_control->addItems(controller_model_names());
}

// The system is asked at every showing, so a port plugged in meanwhile appears. Filling also
// selects the first port, which selectStoredChoices must correct afterwards.
void TForm10::fillSerialPorts() {
    const QSignalBlocker quiet(cbb_no);
    cbb_no->clear();
    cbb_no->addItems(FPorts->portNames());
}

// The offered names are taken from the list on show, not asked from the system again, so the mark
// agrees with what the user can pick. An empty name gets no mark.
void TForm10::showPortAvailability() {
    QStringList offered;
    for (int i = 0; i < cbb_no->count(); ++i)
        offered << cbb_no->itemText(i);
    const QString name = cbb_no->currentText();
    lbl_no_missing->setVisible(!name.isEmpty() && !portIsPresent(name, offered));
}

void TForm10::selectStoredChoices(const control_card_struct& card) {
    {
        const QSignalBlocker quiet(cbb_no);
        const int port = cbb_no->findText(card.com_port);
        // Index -1 also clears the edit, so the stored name has to be written after this line.
        cbb_no->setCurrentIndex(port);
        // A port the system no longer offers stays shown, marked unavailable.
        if (port < 0)
            cbb_no->setEditText(card.com_port);
    }
    // The blocker above has silenced editTextChanged too, so the mark must be refreshed by hand.
    showPortAvailability();
    const std::pair<QComboBox*, int> indexes[] = {
        {cbb_color, card.colour_mode}, {cbb_oe, card.oe_polarity}, {cbb_da, card.data_polarity}};
    for (const auto& [list, index] : indexes) {
        const QSignalBlocker quiet(list);
        // A stored value past the end selects nothing: an OE polarity of 3 in a list of three
        // gives -1. writeBack then leaves the stored 3 alone, and shownScreenParameters passes -1
        // on to the check before sending. On the first showing the colour list is still empty;
        // cbb_controlChange fills it afterwards.
        list->setCurrentIndex(index < list->count() ? index : -1);
    }
    {
        const QSignalBlocker quiet(cbb_scan);
        // A scan file that is not listed gives -1, which writeBack takes as leave the stored name.
        cbb_scan->setCurrentIndex(cbb_scan->findText(card.scan_name));
    }
    edt_ip_a->setText(card.controller_ip);
    // A card without a screen name leaves in the edit what it already shows.
    if (!card.screen_name.isEmpty())
        edt_name->setText(card.screen_name);
}

// --- Model, colour and size --------------------------------------------------------------

void TForm10::cbb_controlChange() {
    // Reads the model's data, applies it to the card and rebuilds whatever depends on the model.
    // Colour comes before size because the limits are worked out from the colour mode; the
    // communication mode comes last.
    control_card_struct* card = current_card();
    if (cbb_control->count() == 0 || !card)
        return;
    const std::unique_ptr<IniFile> language = namedLanguageFile();
    const QString model = cbb_control->currentText();
    const controller_model_info info = read_controller_model(model);
    apply_controller_model(info, *card, *current_screen());
    redt_info->setPlainText(
        controller_summary_lines(model, info, language.get()).join(QLatin1Char('\n')));

    fillCommModes(info.comm_modes, language.get());
    {
        const QSignalBlocker quiet(cbb_color);
        cbb_color->clear();
        // At most three modes are listed: a model with 2 gets items 0 and 1, one reporting 5 still
        // gets 0 to 2.
        for (int mode = 0; mode < 3 && mode < info.colour_modes; ++mode)
            cbb_color->addItem(colour_mode_name(mode, language.get()));
        // The stored mode is first fitted to the new list, because the result serves directly as
        // an item index below.
        card->colour_mode = uint8_t(chosen_colour_mode(card->colour_mode, cbb_color->count()));
        cbb_color->setCurrentIndex(cbb_color->count() > 0 ? card->colour_mode : -1);
    }
    cbb_colorChange();
    edt_heightChange();
    edt_widthChange();

    // fillCommModes has cleared the old selection, so the card's mode is selected again;
    // cbb_modeChange then stores what was really selected, which may be the fallback.
    selectCommMode(card->comm_mode);
    cbb_modeChange();
}

void TForm10::cbb_colorChange() {
    control_card_struct* card = current_card();
    if (!card)
        return;
    // A model without colour modes leaves the list empty: the screen stays single colour.
    card->colour_mode = uint8_t(qMax(0, cbb_color->currentIndex()));
    // The height limit hangs on the colour mode, and the width limit on both, so the change runs
    // on through edt_heightChange. The range is narrowed first, which already pulls a too large
    // height down without a signal.
    FHeightMax = height_limit(*card, card->colour_mode);
    setSizeLimit(ud_height, FHeightMax);
    edt_heightChange();
    lbl_max_height->setText(maximumText(FHeightMax));
}

// Clamps the height and works out the width limit from the result.
void TForm10::edt_heightChange() {
    // Clamps the height, works out the width limit from the result and hands on to the width. The
    // card's own sizes are not touched; writeBack stores them.
    FSizeChanged = 1;
    control_card_struct* card = current_card();
    if (!card)
        return;
    setSize(ud_height, clamped_size(ud_height->value(), FHeightMax));
    // The height is read back from the box, so the limit fits the clamped height and not the one
    // typed.
    const int limit = width_limit_for_height(*card, card->colour_mode, ud_height->value());
    // A negative result gives no new limit: the earlier maximum and its caption stay.
    if (limit >= 0) {
        FWidthMax = limit;
        // When the limit falls from 1024 to 512, a width of 800 drops to 512 here, because
        // setRange pulls the value into the new range.
        setSizeLimit(ud_width, FWidthMax);
        lbl_max_width->setText(maximumText(FWidthMax));
    }
    edt_widthChange();
}

void TForm10::edt_widthChange() {
    // Uses the limit edt_heightChange left in FWidthMax, so after a change of height or colour
    // this must run second.
    setSize(ud_width, clamped_size(ud_width->value(), FWidthMax));
    FSizeChanged = 1;
}

void TForm10::edt_widthExit() {
    snapSize(ud_width, edt_width);
}

void TForm10::edt_heightExit() {
    snapSize(ud_height, edt_height);
}

// Runs when an edit is left. setValue is not blocked here on purpose: a snapped height has to pass
// through edt_heightChange so that the width limit follows.
void TForm10::snapSize(QSpinBox* box, QLineEdit* edit) {
    const int size = snapped_size(edit->text());
    if (size != box->value())
        box->setValue(size);
    // The edit shows the position again, also when the typed text was no number.
    const QString shown = QString::number(box->value());
    if (edit->text() != shown)
        edit->setText(shown);
}

// The signal is blocked because the size handlers call this while handling the box's own
// valueChanged and would otherwise be entered again.
void TForm10::setSize(QSpinBox* box, int value) {
    const QSignalBlocker quiet(box);
    box->setValue(value);
}

void TForm10::setSizeLimit(QSpinBox* box, int limit) {
    const QSignalBlocker quiet(box);
    // The lower bound is one step. A limit below that, such as 0, would turn the range around, so
    // it becomes one step as well and the box can hold just that value.
    box->setRange(screen_size_step, qMax(screen_size_step, limit));
}

// For 256 this gives "最大 256" without a language file and, with an English one, "Maximum  256".
// The callers must set the label again whenever the limit changes.
QString TForm10::maximumText(int maximum) const {
    if (!translation::languageFile())
        return QStringLiteral("最大 %1").arg(maximum);
    return languageText("Text", "Maximum", "Maximum") + QStringLiteral("  ") +
           QString::number(maximum);
}

void TForm10::cbb_oeChange() {
    // Index -1 must not get through: as uint8_t it would be stored as 255.
    if (control_card_struct* card = current_card(); card && cbb_oe->currentIndex() >= 0)
        card->oe_polarity = uint8_t(cbb_oe->currentIndex());
}

void TForm10::cbb_daChange() {
    if (control_card_struct* card = current_card(); card && cbb_da->currentIndex() >= 0)
        card->data_polarity = uint8_t(cbb_da->currentIndex());
}

// --- Link ----------------------------------------------------------------------------------

// A port typed in (a pseudo-terminal the system does not list) is the port the send
// buttons reach while the dialog is open, as it is the one closing stores.
void TForm10::cbb_noTextEdited() {
    control_card_struct* card = current_card();
    // The loading check keeps a showing from writing the card. The port number is derived from the
    // name later, in writeBack.
    if (FLoading != loading_mark && card)
        card->com_port = cbb_no->currentText();
}

void TForm10::cbb_noChange() {
    control_card_struct* card = current_card();
    // Text that was typed and matches no item has index -1 and is left to cbb_noTextEdited.
    if (FLoading == loading_mark || cbb_no->currentIndex() < 0 || !card)
        return;
    card->com_port = cbb_no->currentText();
}

// Keeps the card in step with each keystroke; writeBack does not store the address again.
void TForm10::edt_ip_aChange() {
    // Runs at each edit by the user. writeBack does not store the address, so this is the step
    // that brings it into the card.
    if (control_card_struct* card = current_card())
        card->controller_ip = edt_ip_a->text();
}

// Clearing the list drops the selection, so a call to selectCommMode has to follow.
void TForm10::fillCommModes(int bits, const IniFile* language) {
    const QSignalBlocker quiet(cbb_mode);
    cbb_mode->clear();
    // Each item carries its mode: the mode is found by it, never by the item's text.
    for (int mode : offered_comm_modes(bits))
        cbb_mode->addItem(comm_mode_name(mode, language), mode);
}

void TForm10::selectCommMode(int stored) {
    const QSignalBlocker quiet(cbb_mode);
    // An item's place is not its mode: where network is the first mode offered, item 0 carries
    // comm_network. A mode the model does not offer falls back to the first item, and an empty
    // list keeps -1.
    const int item = cbb_mode->findData(stored);
    cbb_mode->setCurrentIndex(item >= 0 || cbb_mode->count() == 0 ? item : 0);
}

void TForm10::cbb_modeChange() {
    control_card_struct* card = current_card();
    if (cbb_mode->currentIndex() < 0 || !card)
        return;
    // Stores the mode the item carries, also after a fallback, so the card and the groups on show
    // agree.
    card->comm_mode = cbb_mode->currentData().toInt();
    showCommGroups(card->comm_mode);
}

void TForm10::showCommGroups(int commMode) {
    const QString closeCaption =
        translation::text(QStringLiteral("Brightness"), QStringLiteral("Close"),
                          QStringLiteral("Close"), QStringLiteral("关闭"));
    switch (commMode) {
    case comm_serial:
        grp_net_set->hide();
        grp_com_set->show();
        // Both buttons are switched on again here and under network, because the USB case switches
        // them off.
        sbtn_send->setEnabled(true);
        sbtn_setting->setEnabled(true);
        sbtn_close->setText(closeCaption);
        break;
    case comm_network: {
        const control_card_struct* card = current_card();
        // A stored net mode without a button gives null, so the loop below unticks all.
        // rg_net_modeClick then finds no checked id and returns without changing the card.
        QAbstractButton* item = card ? rg_net_mode_items->button(card->net_mode) : nullptr;
        // Unticking needs the group's exclusivity lifted for a moment.
        rg_net_mode_items->setExclusive(false);
        for (QAbstractButton* button : rg_net_mode_items->buttons())
            button->setChecked(button == item);
        rg_net_mode_items->setExclusive(true);
        grp_com_set->hide();
        grp_net_set->show();
        // Ticking from code sends no idClicked, so the fields that belong to the mode are shown by
        // this call.
        rg_net_modeClick();
        sbtn_send->setEnabled(true);
        sbtn_setting->setEnabled(true);
        sbtn_close->setText(closeCaption);
        break;
    }
    case comm_gprs:
        grp_com_set->hide();
        grp_net_set->hide();
        break;
    case comm_usb:
        grp_com_set->hide();
        grp_net_set->hide();
        // Nothing can be sent from here in USB mode. Closing still writes the card, which is what
        // the caption Save stands for.
        sbtn_send->setEnabled(false);
        sbtn_setting->setEnabled(false);
        sbtn_close->setText(translation::text(QStringLiteral("USB"), QStringLiteral("Save"),
                                              QStringLiteral("Save"), QStringLiteral("保存")));
        break;
    default:
        break;
    }
}

void TForm10::rg_net_modeClick() {
    const int item = rg_net_mode_items->checkedId();
    if (item < 0)
        return;
    // The fixed mode needs an address and a port, the direct mode a network adapter, so one set of
    // fields replaces the other.
    const bool fixedAddress = item == fixed_address_item;
    for (QWidget* control :
         std::initializer_list<QWidget*>{lbl_ip_a, edt_ip_a, lbl_ip_port, ud_ip_port})
        control->setVisible(fixedAddress);
    lbl_network->setVisible(!fixedAddress);
    cbb_network->setVisible(!fixedAddress);
    if (!fixedAddress)
        fillEthernetAdapters();
    if (control_card_struct* card = current_card())
        card->net_mode = item;
}

void TForm10::fillEthernetAdapters() {
    cbb_network->clear();
    // The list is cleared before asking, so a query that yields nothing leaves it empty instead of
    // showing old adapters.
    const auto adapters = FAdapters->adapters();
    if (!adapters)
        return;
    for (const network_adapter& adapter : *adapters) {
        // Adapters of other kinds are left out, so the place in this list is not the place in the
        // system's list.
        if (adapter.type == network_adapter::kind::ethernet)
            cbb_network->addItem(adapter.description);
    }
    cbb_network->setCurrentIndex(cbb_network->count() > 0 ? 0 : -1);
}

// --- Closing -------------------------------------------------------------------------------

void TForm10::sbtn_closeClick() {
    // close() leads through QDialog::reject to done(), as Escape and the window's close box do.
    // All of them therefore keep the changes; there is no way out that discards them.
    close();
}

void TForm10::done(int result) {
    // Stored before the base class hides the dialog and ends exec(), so whoever waited for the
    // dialog finds the card up to date. The result code makes no difference to what is stored.
    FormClose();
    QDialog::done(result);
}

void TForm10::FormClose() {
    control_card_struct* card = current_card();
    if (!card)
        return;
    // A size typed but never left is snapped as leaving the edit would.
    edt_widthExit();
    edt_heightExit();
    // Must come after the snapping, which may still change the sizes, and before the calls below,
    // which work from the card's new values.
    writeBack(*card);
    ApplyColourMode();
    // Laying out every program again is spared when the size was not touched; snapping a size just
    // above also counts as a touch.
    if (FSizeChanged == 1 && Form2)
        Form2->showEveryProgramAtScreenSize();
    // Whichever node is selected, the screen grid shows what was chosen.
    if (Form3)
        Form3->showScreenSettings(*card);
}

// Copies the controls into the card. For the lists guarded below, an index of -1 means that the
// stored value could not be shown, and it is kept.
void TForm10::writeBack(control_card_struct& card) {
    card.width = ud_width->value();
    card.height = ud_height->value();
    // Without a model list or a listed scan file the stored choice stands.
    if (cbb_control->currentIndex() >= 0)
        card.controller_model = cbb_control->currentText();
    card.baud_rate = cbb_btl->currentText();
    card.com_port = cbb_no->currentText();
    // Derived from the name stored just above, so the order of these two lines matters.
    card.com_port_number = port_number_of(card.com_port);
    // An empty colour list gives -1, stored as 0 for single colour, just as cbb_colorChange does.
    card.colour_mode = uint8_t(qMax(0, cbb_color->currentIndex()));
    if (cbb_oe->currentIndex() >= 0)
        card.oe_polarity = uint8_t(cbb_oe->currentIndex());
    if (cbb_da->currentIndex() >= 0)
        card.data_polarity = uint8_t(cbb_da->currentIndex());
    if (cbb_scan->currentIndex() >= 0)
        card.scan_name = cbb_scan->currentText();
    card.screen_name = edt_name->text();
}

// --- Operations for other windows ----------------------------------------------------------

void TForm10::ApplyColourMode() {
    if (!Form1 || !current_card())
        return;
    // The model decides which kinds of region can be inserted, so this has to run after the card
    // has its new model.
    Form1->setRegionCommandsEnabled(controller_region_kinds(current_card()->controller_model));
    // The attribute panel's colour lists and dual-colour radios follow the colour mode.
    if (Form3)
        Form3->ApplyColourMode();
}

void TForm10::selectFirstScanFile() {
    ensureBuilt();
    // Moves the selection alone; the card takes it when the dialog closes. A showing in between
    // selects the card's stored scan file again.
    if (cbb_scan->count() > 0)
        cbb_scan->setCurrentIndex(0);
}

void TForm10::ApplyLanguage() {
    // Controls made later take the language then.
    if (!controlsBuilt() || !translation::languageFile())
        return;
    const QString caption = languageText("Setup", "ParametersSetting", "Parameters Setting");
    setWindowTitle(caption);
    pgc1->setTabText(0, caption);
    // This replaces a name already in the edit, for instance by "Screen-1"; the next showing puts
    // the card's name back if it has one.
    edt_name->setText(languageText("Text", "Screen", "Screen") + QStringLiteral("-1"));

    struct caption_key {
        QWidget* control;
        const char* section;
        const char* key;
        const char* english;
    };
    const caption_key captions[] = {
        {grp_control, "Setup", "ControllerParameters", "Controller Parameters"},
        {lbl_control, "Setup", "Controller", "Controller"},
        {lbl_mode, "Setup", "CommunicationMode", "Communication Mode"},
        {lbl_no, "Setup", "SerialPorts", "Serial Ports"},
        {lbl_btl, "Setup", "Baudrate", "Baudrate"},
        {lbl_width, "Setup", "Width", "Width"},
        {lbl_height, "Setup", "Height", "Height"},
        {grp_screen, "Setup", "ScreenParameters", "Screen Parameters"},
        {lbl_name, "Setup", "ScreenName", "Screen Name"},
        {lbl_oe, "Setup", "OePolarity", "OE Polarity"},
        {lbl_da, "Setup", "DataPolarity", "Data Polarity"},
        {lbl_color, "Setup", "ScreenColor", "Screen Color"},
        {sbtn_set_time, "Setup", "CorrectTime", "Correct Time"},
        {sbtn_send, "Setup", "WriteParameters", "Write Parameters"},
        {sbtn_close, "button", "Close", "Close"},
        {grp_scan, "Setup", "ScanParameters", "Scan Parameters"},
        {sbtn_setting, "Setup", "WriteScan", "Write scan"},
        {grp_net_set, "Setup", "NetworkSetting", "Network Setting"},
        {lbl_ip_a, "Setup", "IPAddress", "IP address"},
    };
    for (const caption_key& c : captions) {
        const QString text = languageText(c.section, c.key, c.english);
        // Labels, group boxes and buttons set their text through different methods, so the
        // control's class decides. A control of another class in the table would be passed over
        // without notice.
        if (auto* label = qobject_cast<QLabel*>(c.control))
            label->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(c.control))
            group->setTitle(text);
        else if (auto* button = qobject_cast<QPushButton*>(c.control))
            button->setText(text);
    }

    // These keys are their own English texts.
    const char* const oeKeys[] = {"Low", "Hight", "Default"};
    const char* const daKeys[] = {"Negative", "Positive", "Default"};
    for (int i = 0; i < 3; ++i) {
        // The texts are replaced in place, as clearing the lists would lose the selection. Index i
        // is the stored polarity, so the key arrays must keep the order used in buildScreenGroup.
        cbb_oe->setItemText(i, languageText("Setup", oeKeys[i], oeKeys[i]));
        cbb_da->setItemText(i, languageText("Setup", daKeys[i], daKeys[i]));
    }
    // The serial item takes the name the model change gives it, so that the stored mode and
    // the list keep matching (and a list without serial keeps its names).
    const int serialItem = cbb_mode->findData(int(comm_serial));
    if (serialItem >= 0)
        cbb_mode->setItemText(serialItem, comm_mode_name(comm_serial, translation::languageFile()));
    // The network modes read as the screen grid names them.
    for (QAbstractButton* item : rg_net_mode_items->buttons())
        item->setText(link_texts::net_mode_name(rg_net_mode_items->id(item)));
}

// --- Sending -------------------------------------------------------------------------------

// The block is built from what the dialog shows, not from the card.
screen_parameters TForm10::shownScreenParameters() const {
    screen_parameters parameters;
    parameters.name = edt_name->text();
    parameters.width = ud_width->value();
    parameters.height = ud_height->value();
    // An empty colour list counts as 0, while the polarities below keep their -1, so that the
    // check before sending sees that nothing is chosen.
    parameters.colour_mode = qMax(0, cbb_color->currentIndex());
    parameters.oe_polarity = cbb_oe->currentIndex();
    parameters.data_polarity = cbb_da->currentIndex();
    return parameters;
}

void TForm10::sbtn_sendClick() {
    const screen_parameters parameters = shownScreenParameters();
    if (!Form9)
        return;
    // Checked before anything goes out, so a refused block leaves the controller as it was; the
    // message names the field at fault.
    if (const auto refused = screen_parameter_block::unsendable_field(parameters)) {
        message_box::inform(this, unsendable_text(*refused));
        return;
    }
    // Switched off while the block is on its way, so that a second click cannot start another
    // send.
    sbtn_send->setEnabled(false);
    if (send_screen_parameters(Form9->Channel(), screen_parameter_block::frame(parameters)) ==
        link_result::sent)
        message_box::inform(this, QStringLiteral("发送参数成功!"));
    sbtn_send->setEnabled(true);
}

void TForm10::sbtn_settingClick() {
    const int chosen = cbb_scan->currentIndex();
    // The second test guards the lookup below, since the shown names and the file names are two
    // separate lists.
    if (chosen < 0 || chosen >= cbb_scan_file.size() || !Form9)
        return;
    sbtn_setting->setEnabled(false);
    const QString path = program_folder::file(QStringLiteral("zx/") + cbb_scan_file[chosen]);
    // The file is read again: it may have changed, or gone, since it was listed.
    const scan_parameter_files::file_for_sending file =
        scan_parameter_files::read_for_sending(path);
    // Each case ends in break and not in return, so that the button is switched on again after the
    // switch.
    switch (file.state) {
    case scan_parameter_files::file_for_sending::status::unreadable: {
        QString text = QStringLiteral("无法打开扫描参数配置文件 %1 !").arg(path);
        // The reason, where there is one, goes on a line of its own below the path.
        if (!file.reason.isEmpty())
            text += QLatin1Char('\n') + file.reason;
        message_box::inform(this, text);
        break;
    }
    case scan_parameter_files::file_for_sending::status::invalid:
        message_box::inform(
            this, translation::text(
                      QStringLiteral("Message"), QStringLiteral("ScanFileDamagedNotSent"),
                      QStringLiteral("The scan parameter file %1 is damaged; nothing was sent!"),
                      QStringLiteral("扫描参数配置文件 %1 已损坏,未发送!"))
                      .arg(path));
        break;
    case scan_parameter_files::file_for_sending::status::ok:
        // A failure has been told by the link.
        if (send_scan_parameters(Form9->Channel(), file.data, Form9->link().timing()) ==
            sequence_result::done)
            message_box::inform(this, QStringLiteral("发送参数成功!"));
        break;
    }
    sbtn_setting->setEnabled(true);
}

void TForm10::sbtn_set_timeClick() {
    if (!Form9)
        return;
    // The clock is read at this moment, as the frame is built. The main window's menu can bring us
    // here with the dialog hidden, so the message then belongs to the parent window.
    if (send_single_frame(Form9->Channel(), clock_payload::frame(clock_source::now())) ==
        link_result::sent)
        message_box::inform(isVisible() ? static_cast<QWidget*>(this) : parentWidget(),
                            QStringLiteral("时间校正成功!"));
}

void TForm10::btn_net_settingClick() {
    if (Form16)
        Form16->exec();
}

void TForm10::setSendingAllowed(bool allowed) {
    // May be called before the first showing, when the buttons do not exist yet.
    ensureBuilt();
    // Holds until the next choice of serial, network or USB mode, which sets both buttons anew.
    sbtn_send->setEnabled(allowed);
    sbtn_setting->setEnabled(allowed);
}

void TForm10::AddLog(const QString& text, quint32 colour) {
    ensureBuilt();
    // The log is emptied as a whole and not trimmed line by line: once it holds 501 blocks, the
    // next message starts a fresh one.
    if (redt_log->document()->blockCount() > max_log_lines)
        redt_log->clear();
    append_log_line(*redt_log, colour, text);
}
