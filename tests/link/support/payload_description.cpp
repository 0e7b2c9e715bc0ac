/*
 * Turns what a frame sets into one line of text. describe_payload picks the describer by command
 * and, for the configure command, by parameter too. Brightness, timed switching, screen, clock and
 * network payloads go through their decoders, and a payload the decoder refuses still gives a
 * "malformed" line; scan blocks and play control are read here directly. An empty string therefore
 * means that the frame is of a kind not described, not that its payload was bad. No state is kept
 * between calls.
 */
#include "link/support/payload_description.h"

#include "link/protocol/brightness_block.h"
#include "link/protocol/clock_payload.h"
#include "link/protocol/controller_frame.h"
#include "link/protocol/network_block.h"
#include "link/protocol/scan_parameter_files.h"
#include "link/protocol/screen_parameter_block.h"
#include "link/protocol/timed_switch_block.h"
#include "link/support/simulated_controller.h"

#include <QStringList>

namespace {

// Minutes since midnight as a clock time: 485 gives "08:05". Nothing wraps at a day's end, so 1440
// shows as "24:00".
QString hhmm(int minutes) {
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString describe_brightness(const QByteArray& payload) {
    const auto block = brightness_block::decode(payload);
    if (!block)
        return QStringLiteral("brightness: malformed (%1 bytes)").arg(payload.size());
    switch (block->mode) {
    case brightness_block::manual:
        return QStringLiteral("brightness: manual, level %1")
            .arg(brightness_block::manual_level(*block));
    case brightness_block::timed: {
        QStringList slots;
        for (int k = 0; k < brightness_block::slot_count; ++k) {
            // The slot's hour and minute are joined into minutes for hhmm, which parts them again:
            // 7 and 30 become 450 and print as "07:30".
            const auto s = brightness_block::slot(*block, k);
            slots << QStringLiteral("%1 %2 level %3")
                         .arg(s.enabled ? QStringLiteral("on") : QStringLiteral("off"),
                              hhmm(s.hour * 60 + s.minute))
                         .arg(s.level);
        }
        return QStringLiteral("brightness: timed, ") + slots.join(QStringLiteral("; "));
    }
    case brightness_block::automatic:
        return QStringLiteral("brightness: automatic, levels %1..%2, every %3 s")
            .arg(brightness_block::auto_lowest(*block))
            .arg(brightness_block::auto_highest(*block))
            .arg(brightness_block::auto_interval(*block));
    default:
        return QStringLiteral("brightness: unknown mode %1").arg(block->mode);
    }
}

QString describe_timed_switch(const QByteArray& payload) {
    const auto decoded = timed_switch_block::decode(payload);
    if (!decoded)
        return QStringLiteral("timed on/off: malformed (%1 bytes)").arg(payload.size());
    // With the whole schedule off, its entries are left out of the line, whatever they hold.
    if (!decoded->enabled)
        return QStringLiteral("timed on/off: not used");
    QStringList entries;
    for (const switch_entry_struct& e : decoded->list) {
        // An entry's check is the XOR of its marker and both times: marker 1, on 480 and off 1320
        // need 1225. A mismatch is noted behind the entry, which is still printed.
        const bool checkOk = e.check == (e.marker ^ e.on_minutes ^ e.off_minutes);
        entries << QStringLiteral("%1 on %2 off %3%4")
                       .arg(e.marker == timed_switch_block::used_marker ? QStringLiteral("used")
                                                                        : QStringLiteral("unused"),
                            hhmm(e.on_minutes), hhmm(e.off_minutes),
                            checkOk ? QString() : QStringLiteral(" BAD ENTRY CHECK"));
    }
    return QStringLiteral("timed on/off: ") + entries.join(QStringLiteral("; "));
}

QString describe_screen(const QByteArray& payload) {
    const auto p = screen_parameter_block::decode(payload);
    if (!p)
        return QStringLiteral("screen parameters: malformed");
    return QStringLiteral("screen parameters: \"%1\" %2x%3, colour mode %4, OE %5, data %6")
        .arg(p->name)
        .arg(p->width)
        .arg(p->height)
        .arg(p->colour_mode)
        .arg(p->oe_polarity)
        .arg(p->data_polarity);
}

QString describe_scan_block(int index, const QByteArray& payload) {
    QString line =
        QStringLiteral("scan parameters: block %1, %2 bytes").arg(index).arg(payload.size());
    // Only block 0 is searched for a name, and only when it reaches to the end of the name field;
    // a shorter one gets its number and size alone.
    if (index == 0 &&
        payload.size() >= scan_parameter_files::name_offset + scan_parameter_files::name_size)
        line += QStringLiteral(", \"%1\"").arg(scan_parameter_files::display_name(payload));
    return line;
}

QString describe_clock(const QByteArray& payload) {
    const auto time = clock_payload::decode(payload);
    if (!time)
        return QStringLiteral("clock: malformed");
    // The weekday is printed as the payload's byte 4 has it, not worked out from the date.
    return QStringLiteral("clock: %1, weekday %2")
        .arg(time->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .arg(uint8_t(payload[4]));
}

QString describe_network(const QByteArray& payload) {
    const auto c = network_block::decode(payload);
    if (!c)
        return QStringLiteral("network: malformed");
    // Indexed by server_mode; the range test below turns a value outside 0 to 2 into "?" instead
    // of reading past the array.
    const QString modes[] = {QStringLiteral("off"), QStringLiteral("by address"),
                             QStringLiteral("by domain")};
    QString mac = QStringLiteral("none");
    // The address is optional and stays "none" when absent. Each byte takes two digits, so 10
    // prints as "0A".
    if (c->mac) {
        QStringList parts;
        for (const uint8_t b : *c->mac)
            parts << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        mac = parts.join(QLatin1Char('-'));
    }
    // Each arg call fills the lowest places still open: four texts take %1 to %4, the port %5,
    // four more texts %6 to %9 and the server port %10. The calls must keep that order.
    return QStringLiteral("network: %1 %2/%3 gateway %4 port %5, MAC %6; server %7 %8 / %9 "
                          "port %10")
        .arg(c->dhcp ? QStringLiteral("DHCP") : QStringLiteral("fixed"), c->static_ip,
             c->subnet_mask, c->gateway)
        .arg(c->controller_port)
        .arg(mac,
             c->server_mode >= 0 && c->server_mode <= 2 ? modes[c->server_mode]
                                                        : QStringLiteral("?"),
             c->server_ip, c->server_domain)
        .arg(c->server_port);
}

QString describe_play_control(const QByteArray& payload) {
    // A payload that is not exactly one byte long becomes -1, which no case below matches, so it
    // is reported as unknown code -1.
    const int code = payload.size() == 1 ? uint8_t(payload[0]) : -1;
    // The code is the index. Codes 0 and 2 have no name, and the null entries keep the later names
    // in their places.
    const char* names[] = {nullptr,           "next program",   nullptr,
                           "pause",           "screen off",     "resume / screen on",
                           "enter self-test", "leave self-test"};
    if (code >= 1 && code <= 7 && names[code])
        return QStringLiteral("play control: ") + QLatin1String(names[code]);
    // 255 lies far outside the table and so has a test of its own.
    if (code == 255)
        return QStringLiteral("play control: reset");
    return QStringLiteral("play control: unknown code %1").arg(code);
}

} // namespace

QString describe_payload(const received_frame& f) {
    using namespace controller_command;
    if (f.command == brightness)
        return describe_brightness(f.payload);
    if (f.command == timed_switch)
        return describe_timed_switch(f.payload);
    if (f.command == play_control)
        return describe_play_control(f.payload);
    // The commands above are known by command alone; from here on the parameter tells what is set,
    // and it counts only under this one sub-command.
    if (f.command != configure || f.sub_command != configure_sub)
        return QString();
    if (f.parameter == param_screen_block)
        return describe_screen(f.payload);
    // Three parameters in a row carry the scan blocks, and the distance from the first is the
    // block number: param_scan_block + 2 is block 2.
    if (f.parameter >= param_scan_block && f.parameter < param_scan_block + 3)
        return describe_scan_block(f.parameter - param_scan_block, f.payload);
    if (f.parameter == param_clock)
        return describe_clock(f.payload);
    if (f.parameter == param_network)
        return describe_network(f.payload);
    return QString();
}
