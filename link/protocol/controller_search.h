#pragma once

// Finding controllers on the local network.  The PC broadcasts a 24-byte request to the
// controller UDP port 50610 of its network (its address up to the third dot, then "255"):
//   0..7  "search." and a NUL
//   8..23 the PC's address, dotted, NUL-terminated, zeros after it
// and every controller answers with its information record (controller_information.h) in
// one datagram to port 50611 of that address.  A datagram shorter than 198 bytes is no
// answer.  A found controller can be taken over into the screen's controller settings.

#include "link/protocol/controller_information.h"
#include "model/records.h"
#include "platform/network_adapter_list.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace controller_search {

constexpr quint16 controller_port = 50610;
constexpr quint16 reply_port = 50611;
constexpr int request_size = 24;
constexpr int min_reply_size = 198;
// Taken over when the controller reports no size.
constexpr int default_width = 256;
constexpr int default_height = 32;

// The address the request carries and is answered at: the one of the adapter the link gives
// temporary addresses by (an Ethernet adapter before a wireless one); the loopback address
// when the PC has no such adapter.  Never the host name's address, which may be a loopback
// alias that no controller can answer.
QString local_address(const std::optional<QList<network_adapter>>& adapters);

QByteArray request(const QString& localAddress);
// The address up to and including its third dot, then "255"; empty when it has fewer dots.
QString target_address(const QString& localAddress);

std::optional<controller_information> parse_reply(QByteArrayView datagram);

// One controller found, on a serial port (kind 0) or by the network search (kind 1).
struct found_controller_row {
    enum kind_value { serial = 0, network = 1 };
    int kind = serial;
    QString model;   // led.ctl section ID by type code
    QString link;    // the serial text or the network text
    QString address; // the port name or the IP address the answer came from
    controller_information info;
};

// The caption and the eleven columns of the row; `rowTexts` are the ten coded-value words.
QStringList row_texts(const found_controller_row& row, const QStringList& rowTexts);

// Points the card's link at the controller of the row (while the search is open).
void point_link_at(control_card_struct& card, const found_controller_row& row);
// Takes the controller's model, size, colour mode, polarities, scan name and link over into
// the card.  The screen name, versions and serial number stay the card's.
void take_over(control_card_struct& card, const found_controller_row& row);
// Copies the controller's own network and server settings (the ones the network
// configuration edits) from one card to another.
void copy_network_settings(const control_card_struct& from, control_card_struct& into);

// The serial number as the clipboard gets it: "K9-" and 24 hexadecimal digits.
QString serial_number_clip(const controller_information& info);

} // namespace controller_search
