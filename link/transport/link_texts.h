#pragma once

#include <QString>

struct control_card_struct;

// The link's status texts and messages, translated from section Text of the language file
// where it has a key for them.
namespace link_texts {

// A frame or the link failed: on a serial port, or on the network when `network`.
QString send_failure(bool network = false);
QString unable_to_open_port(const QString& port);
QString searching_port(const QString& port);
QString establishing();
QString connected(const QString& host, bool succeeded);
QString setup_successfully();

// The network modes, by card.net_mode, in the interface's language: "单机直连" for a temporary
// address given before each link (0, and whatever else the link treats so), "固定IP模式" for
// the fixed address (1).
QString net_mode_name(int netMode);
// Where a network link goes, as the screen grid shows it: the mode, and with a fixed address
// the address ("固定IP模式 , 192.168.1.229").
QString network_target(const control_card_struct& card);

// Messages with no translation.
QString exchange_running();       // a serial frame is already in flight
QString exchange_running_close(); // the send dialog cannot close meanwhile
QString adapters_unavailable();
QString address_unusable();

} // namespace link_texts
