/*
 * Reads and writes the user settings in config.cfg, opening the file anew for each access and
 * caching nothing between calls. Reads and writes both start in open_settings, which tells the
 * user when the file is there but cannot be read and still hands back the file object. Readers
 * then go on and end up with defaults, while write_settings stops before saving. The state kept
 * between calls is the set of problems already told, held inside report_once.
 */
#include "model/config_file.h"

#include "platform/ini_file.h"
#include "platform/log_sink.h"
#include "platform/program_folder.h"
#include "platform/translation.h"

#include <QSet>

namespace {

// Each problem with a settings file is told once per run: every setting the user changes
// would otherwise repeat it.
void report_once(const QString& kind, const QString& text) {
    // The key joins the kind of problem and the path, so a failed read and a failed write are told
    // separately. With no current LogSink nothing is recorded either, which leaves the report free
    // to appear at a later access.
    static QSet<QString> told;
    if (!LogSink::current() || told.contains(kind + config_path()))
        return;
    // Recorded before the message is shown, so a settings access made while show_error is running
    // does not show it again.
    told.insert(kind + config_path());
    show_error(text);
}

// Both values go into one arg() call, which replaces the markers in a single pass: a path that
// itself contains "%2" is left intact.
void report_unreadable(const QString& reason) {
    report_once(QStringLiteral("read"),
                translation::text(QStringLiteral("Message"), QStringLiteral("SettingsUnreadable"),
                                  QStringLiteral("Settings file %1 cannot be read (%2): the "
                                                 "default settings are used, and settings you "
                                                 "change are not saved"),
                                  QStringLiteral("设置文件 %1 无法读取 (%2), 所用的是默认设置, "
                                                 "更改的设置不会保存"))
                    .arg(config_path(), reason));
}

// The settings file, reported when it is there but cannot be read.
IniFile open_settings() {
    IniFile file(config_path());
    if (file.unreadable())
        report_unreadable(file.unreadableReason());
    // The unreadable state travels with the returned object; write_settings depends on it to
    // decide whether it may save.
    return file;
}

} // namespace

QString config_path() {
    return program_folder::file(QStringLiteral("config.cfg"));
}

app_settings read_settings() {
    const IniFile file = open_settings();
    const QString& s = config_key::section;
    // A fresh app_settings carries the defaults, and several fields are passed as their own
    // fallback, so a default text is kept in the struct alone.
    app_settings settings;
    settings.language = file.readString(s, config_key::language, settings.language);
    settings.title = file.readString(s, config_key::title, settings.title);
    settings.server_ip = file.readString(s, config_key::server_ip);
    settings.server_port = file.readString(s, config_key::server_port, settings.server_port);
    settings.server_name = file.readString(s, config_key::server_name);
    settings.server_password = file.readString(s, config_key::server_password);
    settings.preview_mode = file.readInteger(s, config_key::preview_mode, 0);
    // A hand-edited 4 or -1 becomes 0, so users of the rotation can rely on 0..3.
    if (settings.preview_mode < 0 || settings.preview_mode > 3)
        settings.preview_mode = 0;
    settings.large_icons = file.readInteger(s, config_key::icons_size, 0) != 0;
    settings.auto_clear = file.readBool(s, config_key::auto_clear, false);
    settings.auto_close = file.readBool(s, config_key::auto_close, false);
    settings.last_prj = file.readString(s, config_key::last_prj);
    return settings;
}

QString read_title() {
    return open_settings().readString(config_key::section, config_key::title, app_settings().title);
}

QString read_language() {
    return open_settings().readString(config_key::section, config_key::language,
                                      app_settings().language);
}

bool write_setting(const QString& key, const QString& value) {
    return write_settings({{key, value}});
}

bool write_settings(const QList<std::pair<QString, QString>>& values) {
    IniFile file = open_settings();
    // Saving now would replace the user's unreadable file with little more than the changed keys.
    if (file.unreadable())
        return false;
    for (const auto& [key, value] : values)
        file.writeString(config_key::section, key, value);
    if (file.save())
        return true;
    report_once(QStringLiteral("write"),
                translation::text(QStringLiteral("Message"), QStringLiteral("SettingsNotSaved"),
                                  QStringLiteral("The settings could not be saved to %1"),
                                  QStringLiteral("设置未能保存到 %1"))
                    .arg(config_path()));
    return false;
}

bool write_setting(const QString& key, int value) {
    return write_setting(key, QString::number(value));
}
