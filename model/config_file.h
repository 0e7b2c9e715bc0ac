#pragma once

// The user's settings file config.cfg beside the program: one section `setting`.  Every
// access opens the file for that access only.

#include <QList>
#include <QString>

#include <utility>

namespace config_key {
inline const QString section = QStringLiteral("setting");
inline const QString language = QStringLiteral("language");
inline const QString title = QStringLiteral("title");
inline const QString server_ip = QStringLiteral("server ip");
inline const QString server_port = QStringLiteral("server port");
inline const QString server_name = QStringLiteral("server name");
// The key's spelling is what existing files hold.
inline const QString server_password = QStringLiteral("server passowrd");
inline const QString preview_mode = QStringLiteral("preview mode");
inline const QString icons_size = QStringLiteral("Icons size");
inline const QString auto_clear = QStringLiteral("auto clear");
inline const QString auto_close = QStringLiteral("auto close");
inline const QString last_prj = QStringLiteral("last_prj");
} // namespace config_key

struct app_settings {
    QString language = QStringLiteral("null");
    QString title = QStringLiteral("LumivexLED 2013");
    QString server_ip;
    QString server_port = QStringLiteral("50615");
    QString server_name;
    QString server_password;
    int preview_mode = 0; // 0..3: rotation 0, 90, 180, 270 degrees
    bool large_icons = false;
    bool auto_clear = false;
    bool auto_close = false;
    QString last_prj;
};

QString config_path();

// Every key with its default where the file, the key or a number is missing; a preview
// rotation outside 0..3 reads as 0.  A file that is there but cannot be read gives the
// defaults too, and the user is told once per run (as for a failed write).
app_settings read_settings();
QString read_title();
QString read_language();

// Writes one key of section `setting`, keeping every other line; false when the file could
// not be written (reported to the user once per run) or could not be read (then it is left
// as it is).
bool write_setting(const QString& key, const QString& value);
bool write_setting(const QString& key, int value);
// Several keys in one write: the file takes all of them or none.
bool write_settings(const QList<std::pair<QString, QString>>& values);
