#pragma once

// A controller firmware file (*.app): a 2048-byte header, then the body.  Byte 9 is the XOR
// of every other byte of the whole file; the header holds the controller type code at 20,
// the type text at 21 (11 bytes), the version text at 32 (16 bytes) and the date and time
// text at 48 (32 bytes), all ANSI and ended by a NUL when shorter than their field.  The
// serial upgrade scrambles the body with the offset table at 512 (256 bytes) and the pad at
// 768 (1280 bytes).  The rest of the header is carried unread.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace firmware_file {

constexpr int header_size = 2048;
constexpr int check_offset = 9;
constexpr int type_code_offset = 20;
constexpr int type_text_offset = 21;
constexpr int type_text_size = 11;
constexpr int version_offset = 32;
constexpr int version_size = 16;
constexpr int date_offset = 48;
constexpr int date_size = 32;
constexpr int offset_table_offset = 512;
constexpr int offset_table_size = 256;
constexpr int pad_offset = 768;
// Block numbers are 16 bits: the external-flash road's 512-byte blocks (an empty last
// block included) must all be numbered.
constexpr qint64 max_body_size = 65535LL * 512;
constexpr qint64 max_file_size = header_size + max_body_size;

struct image {
    enum class status {
        unreadable, // no file, or it cannot be read
        malformed,  // shorter than its header, or too long to be numbered
        bad_check,
        ok,
    };
    status state = status::unreadable;
    QString error;   // the system's text when unreadable
    QString refusal; // when unreadable but there (not a regular file, no permission): the file
                     // and the reason
    QByteArray bytes;
    int type_code = 0;
    QString type_text;
    QString version;
    QString date_time;

    QByteArrayView header() const { return QByteArrayView(bytes).first(header_size); }
    QByteArrayView body() const { return QByteArrayView(bytes).sliced(header_size); }
    // A file that may go to a controller of `expectedType`.
    bool fits(int expectedType) const { return state == status::ok && type_code == expectedType; }
};

// True when byte 9 equals the XOR of every other byte.  A file of 9 bytes or fewer has no
// check byte and never holds.
bool check_holds(QByteArrayView bytes);

image inspect(QByteArray bytes);
// Reads and inspects a file; a file larger than max_file_size is malformed, and no more than
// that is ever read of it.
image read(const QString& path);

// What the firmware window shows for a chosen file: "File Type Error!" for a file that is
// malformed or fails its check; else "Controller type : %s", then the version and date
// lines when the type is the expected one, or "Controller type unmatch !!!".
QStringList report_lines(const image& file, int expectedType);

} // namespace firmware_file
