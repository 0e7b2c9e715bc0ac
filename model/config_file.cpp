#include "model/config_file.h"

#include "platform/ini_file.h"
#include "platform/program_folder.h"

QString config_path() {
    return program_folder::file(QStringLiteral("config.cfg"));
}

app_settings read_settings() {
    const IniFile file(config_path());
    const QString& s = config_key::section;
    app_settings settings;
    settings.language = file.readString(s, config_key::language, settings.language);
    settings.title = file.readString(s, config_key::title, settings.title);
    settings.server_ip = file.readString(s, config_key::server_ip);
    settings.server_port = file.readString(s, config_key::server_port, settings.server_port);
    settings.server_name = file.readString(s, config_key::server_name);
    settings.server_password = file.readString(s, config_key::server_password);
    settings.preview_mode = file.readInteger(s, config_key::preview_mode, 0);
    if (settings.preview_mode < 0 || settings.preview_mode > 3)
        settings.preview_mode = 0;
    settings.large_icons = file.readInteger(s, config_key::icons_size, 0) != 0;
    settings.auto_clear = file.readBool(s, config_key::auto_clear, false);
    settings.auto_close = file.readBool(s, config_key::auto_close, false);
    settings.last_prj = file.readString(s, config_key::last_prj);
    return settings;
}

QString read_title() {
    return ini::readString(config_path(), config_key::section, config_key::title,
                           app_settings().title);
}

QString read_language() {
    return ini::readString(config_path(), config_key::section, config_key::language,
                           app_settings().language);
}

bool write_setting(const QString& key, const QString& value) {
    return ini::writeString(config_path(), config_key::section, key, value);
}

bool write_setting(const QString& key, int value) {
    return write_setting(key, QString::number(value));
}
