/*
 * Lets GoogleTest show a terminal_record field by field when a comparison fails. GoogleTest finds
 * PrintTo by argument-dependent lookup, so it has to stay in the namespace of terminal_record and
 * be included wherever tests compare such records.
 */
#pragma once

#include "cluster/db/terminal_record.h"

#include <ostream>

// Terminals in test failures: every field, NULL as such.
inline void PrintTo(const terminal_record& t, std::ostream* out) {
    auto text = [](const std::optional<QString>& v) {
        // The quotes tell an empty text, shown as '', and the text NULL from an unset value.
        return v ? "'" + v->toStdString() + "'" : std::string("NULL");
    };
    auto number = [](const std::optional<qint64>& v) {
        return v ? std::to_string(*v) : std::string("NULL");
    };
    auto moment = [](const std::optional<QDateTime>& v) {
        return v ? v->toString(Qt::ISODate).toStdString() : std::string("NULL");
    };
    *out << "{ID " << t.id << ", Alias " << text(t.alias) << ", Status " << text(t.status)
         << ", Owner " << text(t.owner) << ", LoginTime " << moment(t.login_time) << ", LogoutTime "
         << moment(t.logout_time) << ", SendBytes " << number(t.send_bytes) << ", ReceiveBytes "
         << number(t.receive_bytes) << ", IP " << text(t.ip) << ", SN " << text(t.sn) << ", ComPos "
         << number(t.com_pos) << ", ComFile " << text(t.com_file) << ", Progress "
         << number(t.progress) << ", ComCounts " << number(t.com_counts) << "}";
}
