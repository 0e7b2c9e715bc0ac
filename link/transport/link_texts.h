#pragma once

#include <QString>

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

// Messages with no translation.
QString exchange_running();       // a serial frame is already in flight
QString exchange_running_close(); // the send dialog cannot close meanwhile
QString adapters_unavailable();
QString address_unusable();

} // namespace link_texts
