/*
 * Checks the model, size and link texts that summarise_screen builds from a card record. One table
 * of link cases serves both tests, first with no language file open and then with a small one held
 * in memory. The language file is shared state outside the summary, so a guard object installs it
 * and takes it away again.
 */
#include "link/transport/screen_summary.h"

#include "model/records.h"
#include "platform/ini_file.h"
#include "platform/translation.h"

#include <gtest/gtest.h>

namespace {

// The port, the baud rate and both addresses are filled in whatever the mode, so the link text
// shows which of them a mode picks: controller_ip for the fixed network mode, server_ip for GPRS.
control_card_struct card_with_link(int commMode, int netMode) {
    control_card_struct card{};
    card.controller_model = QStringLiteral("QV-R7");
    card.width = 256;
    card.height = 48;
    card.colour_mode = colour_two;
    card.comm_mode = commMode;
    card.net_mode = netMode;
    card.com_port = QStringLiteral("/dev/ttyUSB0");
    card.baud_rate = QStringLiteral("115200");
    card.controller_ip = QStringLiteral("192.168.1.229");
    card.server_ip = QStringLiteral("10.0.0.1");
    return card;
}

// The language file the summary reads while the test runs.
class OpenLanguage {
public:
    explicit OpenLanguage(const QByteArray& bytes) {
        file.loadBytes(bytes);
        translation::setLanguageFile(&file);
    }
    // The translation layer was given a pointer to the member file, so it is reset before that
    // file is destroyed. This also gives later tests the built-in texts again.
    ~OpenLanguage() { translation::setLanguageFile(nullptr); }

private:
    IniFile file;
};

struct summary_case {
    int comm_mode;
    int net_mode;
    const char* built_in;
    const char* from_file;
};

const summary_case links[] = {
    {comm_serial, net_fixed, "/dev/ttyUSB0 , 波特率 115200", "/dev/ttyUSB0 , Baud 115200"},
    {comm_network, net_fixed, "网络 , 固定IP模式 , 192.168.1.229", "LAN , Fixed , 192.168.1.229"},
    // No key for the temporary address's mode: the English text.
    {comm_network, net_direct, "网络 , 单机直连", "LAN , Direct connection"},
    {comm_gprs, net_fixed, "GPRS , 10.0.0.1", "GPRS , 10.0.0.1"},
    {comm_usb, net_fixed, "USB", "USB"},
};

} // namespace

TEST(ScreenSummary, BuiltInChineseTextsWhileNoLanguageIsOpen) {
    for (const summary_case& c : links) {
        const screen_summary summary = summarise_screen(card_with_link(c.comm_mode, c.net_mode));
        EXPECT_EQ(summary.model, "QV-R7");
        EXPECT_EQ(summary.size, "256*48 , 双色");
        EXPECT_EQ(summary.link, QString::fromUtf8(c.built_in)) << c.comm_mode;
    }
}

TEST(ScreenSummary, TheOpenLanguageFilesTextsAndItsEnglishFallbacks) {
    // The object has to live through the whole loop, because the texts are looked up during each
    // call. For the serial case the Baudrate key supplies Baud, while the port and 115200 come
    // from the card.
    const OpenLanguage language("[Text]\nNetwork=LAN\n[Setup]\nBaudrate=Baud\nFixedIP=Fixed\n");
    for (const summary_case& c : links) {
        const screen_summary summary = summarise_screen(card_with_link(c.comm_mode, c.net_mode));
        // No key for the colour mode: the English text.
        EXPECT_EQ(summary.size, "256*48 , Two Colors");
        EXPECT_EQ(summary.link, QString::fromUtf8(c.from_file)) << c.comm_mode;
    }
}
