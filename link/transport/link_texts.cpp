/*
 * Builds the texts the link shows to the user. Most pass through a local helper that looks up a
 * key in one section of the language file and hands along an English and a Chinese wording; the
 * network mode names use another section, and the last few messages are fixed. A port or host is
 * joined on after the lookup, so the trailing spaces in some wordings are the separator.
 */
#include "link/transport/link_texts.h"

#include "model/records.h"
#include "platform/translation.h"

namespace link_texts {

namespace {
// Initialised at start-up in no fixed order against other source files, so a static object
// elsewhere must not ask for these texts in its constructor.
const QString section = QStringLiteral("Text");

// The key and the English wording are widened byte by byte and so must be Latin-1; Chinese has to
// come in as a QString.
QString text(const char* key, const char* english, const QString& chinese) {
    return translation::text(section, QString::fromLatin1(key), QString::fromLatin1(english),
                             chinese);
}
} // namespace

QString send_failure(bool network) {
    if (network)
        return text("NetworkSendFailure", "Send failure! Please check the network connection.",
                    QStringLiteral("通信错误,请检查网络连接!"));
    return text("SendFailure", "Send failure!", QStringLiteral("通信错误,请检查串口连接!"));
}

QString unable_to_open_port(const QString& port) {
    return text("UnableToOpenSerialPort",
                "Unable To Open Serial Port :  ", QStringLiteral("无法打开: ")) +
           port;
}

QString searching_port(const QString& port) {
    return text("Search", "Search :  ", QStringLiteral("查找串口: ")) + port;
}

QString establishing() {
    return text("EstablishCommunication", "Establish the communication of the Screen...",
                QStringLiteral("正在与控制卡建立通讯..."));
}

QString connected(const QString& host, bool succeeded) {
    const QString outcome = succeeded
                                ? text("Successfully", "Successfully", QStringLiteral("成功!"))
                                : text("Failed", "Failed", QStringLiteral("失败!"));
    // The closing "!" is added to a word without one ("Successfully"), not doubled after "成功!".
    const QString closing = outcome.endsWith(QLatin1Char('!')) ? QString() : QStringLiteral("!");
    // The host is filled into the bracket alone, before the pieces are joined, so a percent sign
    // in a translation is left as it is.
    return text("ConnectedToScreen ", "Connected to the screen ", QStringLiteral("连接到显示屏")) +
           QStringLiteral("(IP %1)").arg(host) + outcome + closing;
}

QString setup_successfully() {
    // Without a language file the complete Chinese text is returned; with one, the exclamation
    // mark is added here and does not belong in the translation.
    if (!translation::languageFile())
        return QStringLiteral("发送成功!");
    return text("SetupSuccessfully", "Setup successfully", QString()) + QLatin1Char('!');
}

QString net_mode_name(int netMode) {
    if (netMode == net_fixed)
        return translation::text(QStringLiteral("Setup"), QStringLiteral("FixedIP"),
                                 QStringLiteral("Fixed IP mode"), QStringLiteral("固定IP模式"));
    return translation::text(QStringLiteral("Setup"), QStringLiteral("DirectConnection"),
                             QStringLiteral("Direct connection"), QStringLiteral("单机直连"));
}

QString network_target(const control_card_struct& card) {
    if (card.net_mode != net_fixed)
        return net_mode_name(card.net_mode);
    // Both places are filled in one call, so a percent sign in the translated mode name is not
    // taken for a placeholder.
    return QStringLiteral("%1 , %2").arg(net_mode_name(card.net_mode), card.controller_ip);
}

QString exchange_running() {
    return QStringLiteral("正在通信中,请稍候...");
}

QString exchange_running_close() {
    return QStringLiteral("正在通信中,请稍后再退出");
}

QString adapters_unavailable() {
    return QStringLiteral("获取系统网络信息失败");
}

QString address_unusable() {
    return QStringLiteral("IP地址或子网掩码错误!");
}

} // namespace link_texts
