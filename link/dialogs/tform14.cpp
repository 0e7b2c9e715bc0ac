#include "link/dialogs/tform14.h"

#include "link/dialogs/search_row_delegate.h"
#include "link/dialogs/tform10.h"
#include "link/dialogs/tform15.h"
#include "link/dialogs/tform16.h"
#include "link/dialogs/tform9.h"
#include "mainwindow/tform1.h"
#include "mainwindow/tform2.h"
#include "mainwindow/tform4.h"
#include "model/controller_summary.h"
#include "model/controller_table.h"
#include "model/document_rings.h"
#include "model/loading_guard.h"
#include "platform/ini_file.h"
#include "platform/network_adapter_list.h"
#include "platform/serial_port_list.h"
#include "platform/translation.h"
#include "regions/panel/tform3.h"
#include "widgets/caption_fit.h"
#include "widgets/message_box.h"
#include "widgets/plain_text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

TForm14* Form14 = nullptr;

namespace {

using controller_search::found_controller_row;

constexpr int first_copied_setup_item = 3;
constexpr int row_index_role = Qt::UserRole + 1;
constexpr int status_panel0_width = 320;

struct column {
    const char16_t* caption;
    int width;
};
const column columns[TForm14::column_count] = {
    {u"名称", 128},    {u"控制器", 60},    {u"通信模式", 80}, {u"串口号/IP地址", 120},
    {u"屏宽", 50},     {u"屏高", 50},      {u"颜色", 50},     {u"OE极性", 50},
    {u"数据极性", 80}, {u"扫描类型", 250}, {u"版本", 150},    {u"序列号", 180},
};

// Each column at its design width, or wider where its heading needs it.
void fitColumns(QTreeWidget& list) {
    QList<int> widths;
    for (const column& c : columns)
        widths.append(c.width);
    caption_fit::fit_headings(*list.header(), widths);
}

// The text of the main window's open language file; only called while one is open.
QString languageText(const char* section, const char* key, const char* english) {
    return translation::languageFile()->readString(QLatin1String(section), QLatin1String(key),
                                                   QLatin1String(english));
}

void copyMenuItem(QMenu* into, QAction* source) {
    if (source->isSeparator()) {
        into->addSeparator();
        return;
    }
    if (source->menu()) {
        QMenu* sub = into->addMenu(source->text());
        for (QAction* item : source->menu()->actions())
            copyMenuItem(sub, item);
        return;
    }
    QAction* copy = into->addAction(source->text());
    copy->setData(source->data());
    QObject::connect(copy, &QAction::triggered, source, &QAction::trigger);
}

// The built-in words of the ten row texts.
QStringList builtInRowTexts() {
    return {colour_mode_name(0, nullptr), colour_mode_name(1, nullptr),
            colour_mode_name(2, nullptr), QStringLiteral("低有效"),
            QStringLiteral("高有效"),     QStringLiteral("默认"),
            QStringLiteral("负极性"),     QStringLiteral("正极性"),
            QStringLiteral("默认"),       comm_mode_name(comm_network, nullptr)};
}

} // namespace

TForm14::TForm14(QWidget* parent)
    : BuiltOnFirstUse<QDialog>(parent), FAdapters(&NetworkAdapterList::system()),
      FPorts(&SerialPortList::system()), FReplyAddress(QHostAddress::AnyIPv4) {
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("搜索显示屏"));
    setMinimumSize(480, 160);
    for (int i = 0; i < row_text_count; ++i)
        FRowTexts.append(QString());
    FSearch.setReplyHandler([this](const QByteArray& datagram, const QString& from) {
        idpsrvr1UDPRead(datagram, from);
    });
}

void TForm14::buildControls() {
    btn_search = new QPushButton(QStringLiteral("搜索"), this);
    btn_setting = new QPushButton(QStringLiteral("设为当前屏参"), this);
    btn_set_ip = new QPushButton(QStringLiteral("网络配置"), this);
    btn_copy_sn = new QPushButton(QStringLiteral("复制序列号"), this);
    for (QPushButton* button : {btn_search, btn_setting, btn_set_ip, btn_copy_sn})
        button->setAutoDefault(false);
    for (QPushButton* button : {btn_setting, btn_set_ip, btn_copy_sn})
        button->setEnabled(false);
    buildList();
    stat1 = new QStatusBar(this);
    stat1->setSizeGripEnabled(false);
    stat1_panel0 = plain_label(stat1);
    stat1_panel0->setFixedWidth(status_panel0_width);
    stat1_panel1 = plain_label(stat1);
    stat1->addWidget(stat1_panel0);
    stat1->addWidget(stat1_panel1, 1);
    pm1 = new QMenu(this);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btn_search, btn_setting, btn_set_ip, btn_copy_sn})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(lv1, 1);
    layout->addWidget(stat1);
    resize(900, 360);

    connect(btn_search, &QPushButton::clicked, this, &TForm14::btn_searchClick);
    connect(btn_setting, &QPushButton::clicked, this, &TForm14::btn_settingClick);
    connect(btn_set_ip, &QPushButton::clicked, this, &TForm14::btn_set_ipClick);
    connect(btn_copy_sn, &QPushButton::clicked, this, &TForm14::btn_copy_snClick);
    FormCreate();
    // A language chosen before the controls were made.
    ApplyLanguage();
}

void TForm14::buildList() {
    lv1 = new QTreeWidget(this);
    lv1->setObjectName(QStringLiteral("lv1"));
    lv1->setColumnCount(column_count);
    QStringList captions;
    for (const column& c : columns)
        captions << QString::fromUtf16(c.caption);
    lv1->setHeaderLabels(captions);
    fitColumns(*lv1);
    lv1->header()->setSectionsClickable(false);
    lv1->header()->setStretchLastSection(false);
    lv1->setRootIsDecorated(false);
    lv1->setUniformRowHeights(true);
    lv1->setAllColumnsShowFocus(true);
    lv1->setSelectionMode(QAbstractItemView::SingleSelection);
    lv1->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv1->setItemDelegate(new SearchRowDelegate(lv1));
    lv1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lv1, &QTreeWidget::itemSelectionChanged, this, &TForm14::lv1Change);
    connect(lv1, &QTreeWidget::customContextMenuRequested, this, &TForm14::lv1MouseDown);
}

void TForm14::setAdapters(const NetworkAdapterList* adapters) {
    FAdapters = adapters ? adapters : &NetworkAdapterList::system();
}

void TForm14::setSerialPorts(const SerialPortList* ports) {
    FPorts = ports ? ports : &SerialPortList::system();
}

void TForm14::setReplyAddress(const QHostAddress& address) {
    FReplyAddress = address;
}

// --- Pop-up menu and language ------------------------------------------------------------

void TForm14::FormCreate() {
    // Clearing leaves the copied submenus behind: every language choice would add a set.
    qDeleteAll(pm1->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    pm1->clear();
    QAction* apply = pm1->addAction(btn_setting->text() + QLatin1Char('&'));
    connect(apply, &QAction::triggered, this, &TForm14::btn_settingClick);
    if (Form1) {
        const QList<QAction*> setup = Form1->setupMenuItems();
        for (int i = first_copied_setup_item; i < setup.size(); ++i)
            copyMenuItem(pm1, setup[i]);
    }
    const QString firmware =
        translation::languageFile()
            ? languageText("menu", "FirmwareMaintenance", "Firmware maintenance")
            : QStringLiteral("控制器程序维护&");
    connect(pm1->addAction(firmware), &QAction::triggered, this, &TForm14::N5Click);
}

void TForm14::ApplyLanguage() {
    if (!translation::languageFile())
        return;
    setWindowTitle(languageText("Search", "SearchScreen", "Search Screen"));
    struct caption {
        const char* section;
        const char* key;
        const char* english;
    };
    const caption rowTexts[row_text_count] = {
        {"Text", "SingleColor", "Single color"},
        {"Text", "TwoColors", "Two colors"},
        {"Text", "ThreeColors", "Three colors"},
        {"Setup", "Low", "Low"},
        {"Setup", "Hight", "Hight"},
        {"Setup", "Default", "Default"},
        {"Setup", "Negative", "Negative"},
        {"Setup", "Positive", "Positive"},
        {"Setup", "Default", "Default"},
        {"Text", "Network", "Network"},
    };
    for (int i = 0; i < row_text_count; ++i)
        FRowTexts[i] = languageText(rowTexts[i].section, rowTexts[i].key, rowTexts[i].english);
    // Controls not made yet take the language when they are made.
    if (!controlsBuilt())
        return;

    btn_search->setText(languageText("Search", "Search", "Search"));
    btn_set_ip->setText(languageText("Search", "NetworkSetting", "Network Setting"));
    btn_setting->setText(languageText("Search", "Apply", "Apply"));
    const caption captions[column_count] = {
        {"Setup", "ScreenName", "Screen Name"},
        {"Setup", "Controller", "Controller"},
        {"Setup", "CommunicationMode", "Communication Mode"},
        {"Setup", "SerialPorts", "SerialPorts"},
        {"Setup", "Width", "Width"},
        {"Setup", "Height", "Height"},
        {"Setup", "ScreenColor", "Screen Color"},
        {"Setup", "OePolarity", "Oe Polarity"},
        {"Setup", "DataPolarity", "Data Polarity"},
        {"Setup", "ScanParameters", "Scan Parameters"},
        {"Search", "Version", "Version"},
        {"Search", "SN", "SN"},
    };
    QTreeWidgetItem* header = lv1->headerItem();
    for (int i = 0; i < column_count; ++i)
        header->setText(i, languageText(captions[i].section, captions[i].key, captions[i].english));
    header->setText(3, header->text(3) + QLatin1Char('/') + languageText("Setup", "IP", "IP"));
    fitColumns(*lv1);
    // The copied items take the main window's present captions.
    FormCreate();
}

QStringList TForm14::shownRowTexts() const {
    QStringList texts = builtInRowTexts();
    for (int i = 0; i < row_text_count; ++i) {
        if (!FRowTexts.value(i).isEmpty())
            texts[i] = FRowTexts[i];
    }
    return texts;
}

// --- Showing and closing -----------------------------------------------------------------

void TForm14::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm14::FormShow() {
    FLocalIp = controller_search::local_address(FAdapters->adapters());
    stat1_panel1->setText(FLocalIp);
    stat1_panel0->clear();
    if (!FSearch.listen(FReplyAddress))
        message_box::inform(this, FSearch.errorString());
    if (const control_card_struct* card = current_card())
        FCardBackup = *card;
    FApplied = 0;
}

void TForm14::done(int result) {
    if (FSearching)
        return;
    FormClose();
    QDialog::done(result);
}

void TForm14::FormClose() {
    FSearch.stop();
    control_card_struct* card = current_card();
    if (FApplied != loading_mark && card)
        *card = FCardBackup;
}

// --- Searching ---------------------------------------------------------------------------

void TForm14::btn_searchClick() {
    if (FSearching)
        return;
    FSearching = true;
    for (QWidget* control :
         std::initializer_list<QWidget*>{btn_setting, btn_set_ip, btn_search, lv1})
        control->setEnabled(false);
    lv1->clear();
    FRows.clear();
    lv1Change();
    SendSearchRequest();
    if (Form9) {
        const QList<found_controller> found = Form9->SearchSerialControllers(
            *FPorts, [this](const QString& text) { stat1_panel0->setText(text); });
        const QString serial = Form9->serialText().isEmpty() ? comm_mode_name(comm_serial, nullptr)
                                                             : Form9->serialText();
        for (const found_controller& f : found)
            addRow({found_controller_row::serial, f.model_name, serial, f.port, f.info});
    }
    stat1_panel0->clear();
    btn_search->setEnabled(true);
    lv1->setEnabled(true);
    FSearching = false;
}

bool TForm14::SendSearchRequest() {
    const bool sent = FSearch.sendRequest(FLocalIp);
    if (!sent)
        message_box::inform(this, FSearch.errorString());
    stat1_panel0->setText(translation::languageFile()
                              ? languageText("Text", "Search", "Search :  ") +
                                    languageText("Text", "Network", "Network")
                              : QStringLiteral("搜索:网络"));
    return sent;
}

void TForm14::idpsrvr1UDPRead(const QByteArray& datagram, const QString& from) {
    const auto info = controller_search::parse_reply(datagram);
    if (!info)
        return;
    addRow({found_controller_row::network,
            controller_name_for_type(info->type_code, QStringLiteral("UNKNOW")),
            shownRowTexts().value(9), from, *info});
}

void TForm14::addRow(const found_controller_row& row) {
    const QStringList texts = controller_search::row_texts(row, shownRowTexts());
    auto* item = new QTreeWidgetItem(lv1, texts);
    item->setData(0, Qt::UserRole, row.kind);
    item->setData(0, row_index_role, int(FRows.size()));
    FRows.append(row);
}

// --- The selected controller -------------------------------------------------------------

const found_controller_row* TForm14::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = lv1->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    const int index = selected.first()->data(0, row_index_role).toInt();
    return index >= 0 && index < FRows.size() ? &FRows[index] : nullptr;
}

void TForm14::lv1Change() {
    const found_controller_row* row = selectedRow();
    for (QPushButton* button : {btn_setting, btn_set_ip, btn_copy_sn})
        button->setEnabled(row != nullptr && !FSearching);
    control_card_struct* card = current_card();
    if (row && card)
        controller_search::point_link_at(*card, *row);
}

void TForm14::btn_settingClick() {
    const found_controller_row* row = selectedRow();
    control_card_struct* card = current_card();
    if (!row || !card || FSearching)
        return;
    controller_search::take_over(*card, *row);
    if (Form10)
        Form10->ApplyColourMode();
    if (Form2)
        Form2->showEveryProgramAtScreenSize();
    // Whichever node is selected, the screen grid shows what was taken over.
    if (Form3)
        Form3->showScreenSettings(*card);
    FApplied = loading_mark;
    close();
}

void TForm14::btn_set_ipClick() {
    if (!Form16 || FSearching)
        return;
    Form16->exec();
    // What the network configuration changed survives the card's restoring on closing.
    if (const control_card_struct* card = current_card())
        controller_search::copy_network_settings(*card, FCardBackup);
}

void TForm14::btn_copy_snClick() {
    const found_controller_row* row = selectedRow();
    if (!row)
        return;
    QApplication::clipboard()->setText(controller_search::serial_number_clip(row->info));
    message_box::inform(this, QStringLiteral("已复制序列号至剪贴板"));
}

void TForm14::lv1MouseDown(const QPoint& position) {
    if (selectedRow() && !FSearching)
        pm1->popup(lv1->viewport()->mapToGlobal(position));
}

void TForm14::N5Click() {
    const found_controller_row* row = selectedRow();
    if (!row || !Form15 || FSearching)
        return;
    Form15->setExpectedType(uint8_t(controller_type_for_name(row->model) & 0xFF));
    Form15->exec();
}
