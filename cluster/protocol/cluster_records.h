#pragma once

// The records on the connection to the cluster server.  Every record is a block of fixed
// size; integers are 32-bit little-endian and texts UTF-16LE in fixed fields (see
// record_fields.h).  This is the one home of their layouts: the client, the simulated
// server of the tests and the fuzz target all go through it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

// The first field of the command record that heads every request.
enum class cluster_command : int32_t {
    login = 1,
    full_list = 3,
    list_changes = 4,
    begin_submission = 5,
    upload = 6,
    commit_content = 8,
    commit_command = 9,
};

namespace cluster_record {

constexpr qsizetype command_size = 12;
constexpr qsizetype login_size = 168;
constexpr qsizetype login_reply_size = 1544;
constexpr qsizetype time_size = 24;
constexpr qsizetype file_header_size = 268;
constexpr qsizetype upload_header_size = 524;

// Units of the text fields, terminator included.
constexpr qsizetype credential_units = 32;
constexpr qsizetype login_reply_text_units = 256;
constexpr qsizetype file_name_units = 128;

// Files travel in pieces of at most this many bytes.
constexpr qsizetype file_piece_size = 1024;

} // namespace cluster_record

constexpr quint16 cluster_server_port = 50615;
// What a port text that is not a number stands for.
constexpr quint16 cluster_port_when_not_a_number = 50616;

// The command record: the code, then two int32 that are always 0.
QByteArray command_record(cluster_command code);

// The login record; nullopt when the user name or the password does not fit its field.
std::optional<QByteArray> login_record(const QString& user, const QString& password);

// What the server answers to a login.
struct login_reply {
    static constexpr int32_t timed_out = 0;
    static constexpr int32_t logged_in = 1;
    static constexpr int32_t refused = 2;
    // A level from which the terminal and user management pages are shown.
    static constexpr int32_t manager_level = 255;

    int32_t status = 0;
    int32_t level = 0;
    QString program_location;
    QString terminal_groups; // group names separated by ","
    QString other_information;

    // nullopt unless `record` is exactly one login reply.
    static std::optional<login_reply> parse(QByteArrayView record);
};

// A moment as the time record carries it.  The defaults stand for every part that cannot
// be read.
struct cluster_time {
    int year = 2012;
    int month = 12;
    int day = 29;
    int hour = 11;
    int minute = 20;
    int second = 34;

    // The first six numbers of a date and time text (year, month, day, hour, minute,
    // second); a part that is missing keeps its default.
    static cluster_time fromText(const QString& text);
};

QByteArray time_record(const cluster_time& time);

// The file header the server sends for a list download, and as the submission ticket.
struct file_header {
    QString name;
    // False when the name field holds no terminator (the whole field is taken as the name).
    bool name_terminated = false;
    int32_t size = 0;
    // The 268 bytes as received; a commit returns them unchanged.
    QByteArray bytes;

    // nullopt unless `record` is exactly one file header.
    static std::optional<file_header> parse(QByteArrayView record);
};

// The header of one uploaded file; nullopt when the target or the file name does not fit
// its field or the size is negative.
std::optional<QByteArray> upload_header(const QString& target, const QString& fileName,
                                        int32_t size);
