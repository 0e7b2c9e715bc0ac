/*
 * Edits the network settings kept in the current card and sends them to the controller. FormShow
 * copies the card into the controls and FormClose copies them back, while btn_settingClick builds
 * a network_configuration straight from the controls, so what is sent need not have been stored
 * yet. The click handlers only enable and disable fields; FormShow calls two of them itself after
 * loading, because setting a check box from code emits no clicked(). The MAC address is the
 * exception in this flow: it is sent when ticked, but neither loaded from the card nor stored in
 * it.
 */
#include "link/dialogs/tform16.h"

#include "link/dialogs/tform9.h"
#include "link/protocol/network_block.h"
#include "link/transport/single_frame_exchange.h"
#include "model/document_rings.h"
#include "platform/translation.h"
#include "widgets/message_box.h"
#include "widgets/plain_text.h"
#include "widgets/quiet_controls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

TForm16* Form16 = nullptr;

namespace {

constexpr int address_length = 15;
// Limits of the heartbeat interval, which the dialog labels in seconds.
constexpr int min_heartbeat = 10;
constexpr int max_heartbeat = 600;

QLineEdit* addressEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(address_length);
    return edit;
}

QSpinBox* numberBox(QWidget* parent, int minimum, int maximum) {
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    return box;
}

// Puts the caption in column 0 and the field in column 1, and hands the label back so that the
// caller can keep it for enabling or translating.
QLabel* addRow(QGridLayout* grid, int row, const QString& caption, QWidget* field,
               QWidget* parent) {
    auto* label = plain_label(caption, parent);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    return label;
}

// The text of a port edit as a number; the default when it is no number.  The edit holds at
// most five digits, so a number above 65535 can only come from code.
int portOf(const QLineEdit* edit, int fallback) {
    return network_block::port_from_text(edit->text(), fallback).value_or(fallback);
}

void showAddressRefused(QWidget* parent) {
    message_box::inform(parent, QStringLiteral("不是合法的IP地址!"));
}

} // namespace

TForm16::TForm16(QWidget* parent) : BuiltOnFirstUse<QDialog>(parent) {
    setObjectName(QStringLiteral("Form16"));
    setWindowTitle(QStringLiteral("网络配置"));
}

void TForm16::buildControls() {
    buildAddressGroup();
    buildServerGroup();
    btn_setting = new QPushButton(QStringLiteral("配置"), this);
    // Keeps Enter in one of the edits from pressing this button and sending half-typed settings.
    btn_setting->setAutoDefault(false);
    connect(btn_setting, &QPushButton::clicked, this, &TForm16::btn_settingClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_setting);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grp_static_ip);
    layout->addWidget(grp_server);
    layout->addLayout(buttons);
    // Comes last because it writes to labels that the two group builders create.
    ApplyLanguage();
}

void TForm16::buildAddressGroup() {
    grp_static_ip = new QGroupBox(QStringLiteral("控制器IP设置"), this);
    auto* grid = new QGridLayout(grp_static_ip);
    // Set from the card only.
    chk_dhcp = new QCheckBox(QStringLiteral("DHCP自动获取IP地址"), grp_static_ip);
    // A disabled box takes no clicks, so its state changes through FormShow; the handler connected
    // below is also called from there.
    chk_dhcp->setEnabled(false);
    grid->addWidget(chk_dhcp, 0, 0, 1, 2);
    edt_static_ip = addressEdit(grp_static_ip);
    lbl_static_ip = addRow(grid, 1, QStringLiteral("IP地址"), edt_static_ip, grp_static_ip);
    edt_mask = addressEdit(grp_static_ip);
    lbl_mask = addRow(grid, 2, QStringLiteral("子网掩码"), edt_mask, grp_static_ip);
    edt_gateway = addressEdit(grp_static_ip);
    lbl_gateway = addRow(grid, 3, QStringLiteral("网关"), edt_gateway, grp_static_ip);
    ud_port = numberBox(grp_static_ip, 0, network_block::max_port);
    // A QSpinBox holds its text in a child QLineEdit. portOf reads that text, so the pointer is
    // fetched once here; the spin box keeps ownership.
    edt_port = ud_port->findChild<QLineEdit*>();
    lbl_port = addRow(grid, 4, QStringLiteral("端口"), ud_port, grp_static_ip);
    chk_mac = new QCheckBox(QStringLiteral("指定MAC地址"), grp_static_ip);
    edt_mac = new QLineEdit(grp_static_ip);
    // Matches chk_mac, which starts unticked; chk_macClick keeps the two in step from then on.
    edt_mac->setEnabled(false);
    grid->addWidget(chk_mac, 5, 0);
    grid->addWidget(edt_mac, 5, 1);
    connect(chk_dhcp, &QCheckBox::clicked, this, &TForm16::chk_dhcpClick);
    connect(chk_mac, &QCheckBox::clicked, this, &TForm16::chk_macClick);
}

void TForm16::buildServerGroup() {
    grp_server = new QGroupBox(QStringLiteral("服务器登陆设置"), this);
    auto* grid = new QGridLayout(grp_server);
    chk_server_mode = new QCheckBox(QStringLiteral("使用服务器模式"), grp_server);
    grid->addWidget(chk_server_mode, 0, 0, 1, 2);
    rb_server_ip = new QRadioButton(QStringLiteral("IP模式"), grp_server);
    edt_server_ip = addressEdit(grp_server);
    grid->addWidget(rb_server_ip, 1, 0);
    grid->addWidget(edt_server_ip, 1, 1);
    rb_server_domain = new QRadioButton(QStringLiteral("域名模式"), grp_server);
    edt_server_domain = new QLineEdit(grp_server);
    grid->addWidget(rb_server_domain, 2, 0);
    grid->addWidget(edt_server_domain, 2, 1);
    ud_server_port = numberBox(grp_server, 0, network_block::max_port);
    edt_server_port = ud_server_port->findChild<QLineEdit*>();
    lbl_server_port = addRow(grid, 3, QStringLiteral("端口"), ud_server_port, grp_server);
    edt_server_name = new QLineEdit(grp_server);
    lbl_server_name = addRow(grid, 4, QStringLiteral("用户名"), edt_server_name, grp_server);
    edt_server_password = new QLineEdit(grp_server);
    lbl_server_password = addRow(grid, 5, QStringLiteral("密码"), edt_server_password, grp_server);
    ud_server_beattim = numberBox(grp_server, min_heartbeat, max_heartbeat);
    edt_server_beattim = ud_server_beattim->findChild<QLineEdit*>();
    lbl_server_beattim =
        addRow(grid, 6, QStringLiteral("心跳包间隔"), ud_server_beattim, grp_server);
    lbl_seconds = plain_label(QStringLiteral("秒"), grp_server);
    grid->addWidget(lbl_seconds, 6, 2);
    connect(chk_server_mode, &QCheckBox::clicked, this, &TForm16::chk_server_modeClick);
    connect(rb_server_ip, &QRadioButton::clicked, this, &TForm16::rb_server_ipClick);
    connect(rb_server_domain, &QRadioButton::clicked, this, &TForm16::rb_server_domainClick);
}

// --- Loading and storing -------------------------------------------------------------------

void TForm16::showEvent(QShowEvent* event) {
    // Loaded before the base class handles the event, so the dialog appears with the card's values
    // already in place.
    FormShow();
    QDialog::showEvent(event);
}

void TForm16::FormShow() {
    // The widget pointers are not set until the controls are built, and everything below uses
    // them.
    ensureBuilt();
    const control_card_struct* card = current_card();
    // Without a current card the controls keep whatever they held before.
    if (!card)
        return;
    quiet::setChecked(chk_dhcp, card->dhcp != 0);
    // Called by hand since clicked() does not follow a change made from code; without it the
    // address fields could keep the enabled state of the card shown before.
    chk_dhcpClick();
    quiet::setText(edt_static_ip, card->static_ip);
    quiet::setText(edt_mask, card->subnet_mask);
    quiet::setText(edt_gateway, card->gateway);
    quiet::setValue(ud_port, card->controller_port);
    quiet::setChecked(chk_server_mode, card->server_used != 0);
    // The two buttons exclude each other as children of one group box, so checking one is enough
    // to clear the other.
    quiet::setChecked(card->server_mode != 0 ? rb_server_domain : rb_server_ip, true);
    quiet::setText(edt_server_ip, card->server_ip);
    quiet::setText(edt_server_domain, card->server_domain);
    quiet::setValue(ud_server_port, card->server_port);
    quiet::setText(edt_server_name, card->server_user);
    quiet::setText(edt_server_password, card->server_password);
    quiet::setValue(ud_server_beattim, card->heartbeat);
    // Has to follow the radio buttons set above, because it reads them to decide which of the two
    // server fields is enabled.
    chk_server_modeClick();
}

// QDialog brings accept(), reject() and the window's close button to done(), so storing here
// covers them all. The result makes no difference: a cancelled dialog stores its values too.
void TForm16::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TForm16::FormClose() {
    ensureBuilt();
    // The card is looked up anew and not remembered from FormShow, so the values go to the card
    // that is current at closing.
    control_card_struct* card = current_card();
    if (!card)
        return;
    card->dhcp = chk_dhcp->isChecked() ? 1 : 0;
    // Texts are stored as typed, without the checks of readConfiguration; an address that would be
    // refused for sending can still be kept in the card.
    card->static_ip = edt_static_ip->text();
    card->subnet_mask = edt_mask->text();
    card->gateway = edt_gateway->text();
    // Taken from the text and not from ud_port's value, so that text which is no number becomes
    // the default port.
    card->controller_port = portOf(edt_port, network_block::default_controller_port);
    card->server_used = chk_server_mode->isChecked() ? 1 : 0;
    card->server_mode = rb_server_ip->isChecked() ? 0 : 1;
    card->server_ip = edt_server_ip->text();
    card->server_domain = edt_server_domain->text();
    card->server_port = portOf(edt_server_port, network_block::default_server_port);
    card->server_user = edt_server_name->text();
    card->server_password = edt_server_password->text();
    // The spin box holds nothing outside 10 to 600, so a value in that range is what gets stored.
    card->heartbeat = ud_server_beattim->value();
}

// --- Enabling ------------------------------------------------------------------------------

void TForm16::chk_dhcpClick() {
    const bool fixedAddress = !chk_dhcp->isChecked();
    // The element type is written out because labels, edits and the spin box have different
    // pointer types, from which a plain braced list could not deduce one.
    for (QWidget* control :
         std::initializer_list<QWidget*>{lbl_static_ip, lbl_mask, lbl_gateway, lbl_port,
                                         edt_static_ip, edt_mask, edt_gateway, ud_port})
        control->setEnabled(fixedAddress);
}

void TForm16::chk_server_modeClick() {
    const bool used = chk_server_mode->isChecked();
    // The search is recursive and also finds chk_server_mode itself, along with the edits inside
    // the spin boxes.
    for (QWidget* control : grp_server->findChildren<QWidget*>())
        control->setEnabled(used);
    // Undoes the loop for the check box; left disabled, it could not be ticked again to bring
    // server mode back.
    chk_server_mode->setEnabled(true);
    grp_server->setEnabled(true);
    // The loop has just enabled both server fields, so the one that does not belong to the chosen
    // radio button is disabled again.
    if (used) {
        edt_server_domain->setEnabled(rb_server_domain->isChecked());
        edt_server_ip->setEnabled(rb_server_ip->isChecked());
    }
}

// Reached by a click only while server mode is on, as the radio buttons are disabled otherwise;
// the field can therefore be enabled without asking chk_server_mode.
void TForm16::rb_server_ipClick() {
    edt_server_ip->setEnabled(true);
    edt_server_domain->setEnabled(false);
}

void TForm16::rb_server_domainClick() {
    edt_server_ip->setEnabled(false);
    edt_server_domain->setEnabled(true);
}

void TForm16::chk_macClick() {
    edt_mac->setEnabled(chk_mac->isChecked());
}

// --- Sending -------------------------------------------------------------------------------

bool TForm16::readConfiguration(network_configuration& out) {
    // With DHCP on, the three addresses are not checked, though their texts are still copied into
    // the configuration below. The first bad address ends the check with one message.
    if (!chk_dhcp->isChecked()) {
        for (const QLineEdit* edit : {edt_static_ip, edt_mask, edt_gateway}) {
            if (!network_block::is_valid_ipv4_text(edit->text())) {
                showAddressRefused(this);
                return false;
            }
        }
    }
    // The server's address is checked also when the domain name is chosen.
    if (chk_server_mode->isChecked() && !network_block::is_valid_ipv4_text(edt_server_ip->text())) {
        showAddressRefused(this);
        return false;
    }
    if (chk_mac->isChecked()) {
        // Parsed only when ticked; otherwise out.mac keeps the value the caller's configuration
        // started with. An empty result means the text is no MAC address.
        out.mac = network_block::parse_mac_text(edt_mac->text());
        if (!out.mac) {
            message_box::inform(this, QStringLiteral("MAC地址格式错误!"));
            return false;
        }
    }
    out.dhcp = chk_dhcp->isChecked();
    // Folds the card's two settings into one number: 0 without a server, 1 by IP, 2 by domain
    // name. The card counts differently: server_used 1 with server_mode 1 (domain) becomes 2 here,
    // and server_used 0 gives 0 whichever radio button is checked.
    out.server_mode = !chk_server_mode->isChecked() ? 0 : rb_server_ip->isChecked() ? 1 : 2;
    out.static_ip = edt_static_ip->text();
    out.subnet_mask = edt_mask->text();
    out.gateway = edt_gateway->text();
    out.controller_port = portOf(edt_port, network_block::default_controller_port);
    out.server_domain = edt_server_domain->text();
    out.server_ip = edt_server_ip->text();
    out.server_port = portOf(edt_server_port, network_block::default_server_port);
    // The domain field holds 63 bytes and its terminator: a longer name would be cut into
    // another server's name.
    if (!network_block::is_sendable(out)) {
        message_box::inform(
            this, translation::text(QStringLiteral("Message"), QStringLiteral("ServerNameTooLong"),
                                    QStringLiteral("The server's domain name is too long!"),
                                    QStringLiteral("服务器域名过长!")));
        return false;
    }
    return true;
}

void TForm16::btn_settingClick() {
    network_configuration configuration;
    // Form9 is tested first, so without a link no message about a bad value appears either. A
    // refused value has already been told by readConfiguration.
    if (!Form9 || !readConfiguration(configuration))
        return;
    // A second press while the controller is being reached would open the link twice.
    btn_setting->setEnabled(false);
    const int sent = send_single_frame(Form9->Channel(), network_block::frame(configuration));
    btn_setting->setEnabled(true);
    // A failure has been told by the link.
    if (sent == link_result::sent)
        message_box::inform(this, QStringLiteral("配置网络参数成功!"));
}

void TForm16::ApplyLanguage() {
    // Controls made later take the language then.
    if (!controlsBuilt() || !translation::languageFile())
        return;
    // The English text fills both fallback places, where other calls pass an English and a Chinese
    // one.
    auto text = [](const char* key, const char* english) {
        return translation::text(QStringLiteral("NetConfig"), QLatin1String(key),
                                 QLatin1String(english), QLatin1String(english));
    };
    setWindowTitle(text("NetConfig", "Net config"));
    // The space at the end belongs to the key as it is passed; the three label keys all have it.
    lbl_static_ip->setText(text("IPAddress ", "IP address"));
    lbl_mask->setText(text("SubnetMask ", "Subnet mask"));
    lbl_gateway->setText(text("Gateway ", "Gateway"));
}
