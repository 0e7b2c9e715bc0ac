#pragma once

// The update set a controller reads from a USB disk: a folder "led" holding the line file
// update.txt and every file it names (para.cfg, scan.cfg, prg<n>.prz, firmware.app).
//
// update.txt is ANSI text, every line ended by CR LF, in this order: "ver=1.0";
// "time=yyyy-MM-dd,HH:mm:ss"; "parameter=para.cfg"; "scan=scan.cfg"; "brightness=<level>";
// "switch<k>=<on>,<off>" or "switch<k>=off" for k = 0..2; "program=" (or "program=0," to
// clear the controller first) followed by "<n>," per program; "firmware=firmware.app";
// "end".  Each line but the first and last only when its content is chosen.
//
// para.cfg is 512 bytes: "gui_sfpl" at 0, the check byte at 9 (the XOR of the whole file is
// 0), then the screen parameter block's fields from 13 to 118 (screen_parameter_block.h),
// taken from the card; every other byte 0.

#include "model/records.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct update_set_file {
    QString name;
    QByteArray bytes;
};

namespace update_set {

constexpr int parameter_file_size = 512;
extern const QString folder_name;
extern const QString line_file_name;
extern const QString parameter_file_name;
extern const QString scan_file_name;
extern const QString firmware_file_name;
QString program_file_name(int number);

// What the set is to carry.
struct choices {
    std::optional<QDateTime> clock;
    bool parameters = false;
    bool scan = false;
    bool brightness = false;
    bool timed_switch = false;
    bool programs = false;
    bool clear_first = true;
    QList<int> program_numbers; // from 1, in list order
    bool firmware = false;
};

// Where the files the set copies come from.
struct sources {
    QString scan_folder;          // the installed scan parameter files
    QList<QString> program_files; // the packed files, at the indexes of program_numbers
    QString firmware_file;
    int firmware_type = 0; // the type code of the card's controller model
};

QByteArray parameter_file(const control_card_struct& card);
QStringList lines(const choices& chosen, const control_card_struct& card);
QByteArray line_file(const QStringList& lines);

struct contents {
    QList<update_set_file> files; // update.txt last
    QString error;                // why the set cannot be made; no files then
};

// Reads and checks every file the set copies and makes the ones it writes.  A scan file
// that is missing or damaged, a packed program that cannot be read or is larger than the
// controller takes, and a firmware file that
// is missing, unreadable, malformed, fails its check or is made for another controller type
// stop the set with the reason.
contents gather(const choices& chosen, const sources& from, const control_card_struct& card);

} // namespace update_set
