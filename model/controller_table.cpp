/*
 * Looks up what a controller model can do in led.ctl and carries it into the document. Lookups
 * open the table when called, so a changed file takes effect at the next one. The usual path is
 * read_controller_model into a controller_model_info, then apply_controller_model into the card
 * and screen, after which width_limit_for_height answers from the card without touching the file.
 * init_play_list prepares a new play list and also refills the shared effect table.
 */
#include "model/controller_table.h"

#include "model/tables.h"
#include "platform/bounded_file.h"
#include "platform/ini_file.h"
#include "platform/program_folder.h"

#include <QFileInfo>

const QString default_server_domain = QStringLiteral("server.example.com");

QString led_ctl_path() {
    return program_folder::file(QStringLiteral("led.ctl"));
}

bool led_ctl_exists() {
    return QFileInfo(led_ctl_path()).isFile();
}

// Checks against the same size limit that IniFile names.
QString led_ctl_refusal() {
    return bounded_file::check(led_ctl_path(), IniFile::max_file_bytes).refusal();
}

QStringList controller_model_names() {
    const IniFile table(led_ctl_path());
    const int count = table.readInteger(QStringLiteral("TYPE"), QStringLiteral("c"), 0);
    QStringList names;
    // The count comes from the file, so 4096 bounds the loop if it is absurdly large; a negative
    // count gives an empty list. Because empty names are skipped, a position in the result can
    // differ from the key number.
    for (int i = 0; i < count && i < 4096; ++i) {
        const QString name = table.readString(QStringLiteral("TYPE"), QString::number(i));
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

controller_model_info read_controller_model(const QString& model) {
    const IniFile table(led_ctl_path());
    // Zeroed first, so the rows of colour modes the model does not offer stay at "none".
    controller_model_info info{};
    info.colour_modes = table.readInteger(model, QStringLiteral("c"), 0);
    const char row_letters[3] = {'S', 'D', 'T'};
    for (int mode = 0; mode < 3 && mode < info.colour_modes; ++mode) {
        for (int i = 0; i <= 32; ++i) {
            const QString key = QLatin1Char(row_letters[mode]) + QString::number(i);
            const int width = table.readInteger(model, key, 0);
            // Width and height are set together: D4=1024 gives max_width[1][4] = 1024 and
            // row_height[1][4] = 64, while a missing or non-positive D4 leaves both at 0.
            info.max_width[mode][i] = width >= 1 ? width : 0;
            info.row_height[mode][i] = width >= 1 ? 16 * i : 0;
        }
    }
    info.comm_modes = table.readInteger(model, QStringLiteral("w"), 0);
    info.max_programs = table.readInteger(model, QStringLiteral("prg"), 6);
    info.max_regions = table.readInteger(model, QStringLiteral("p"), 3);
    info.region_kinds = table.readInteger(model, QStringLiteral("t"), 0);
    return info;
}

int controller_region_kinds(const QString& model) {
    return ini::readInteger(led_ctl_path(), model, QStringLiteral("t"), 0);
}

// Section ID is used in both directions: here the key is the type code and the value a name, in
// controller_type_for_name the key is the name and the value a code.
QString controller_name_for_type(int typeCode, const QString& fallback) {
    return ini::readString(led_ctl_path(), QStringLiteral("ID"), QString::number(typeCode),
                           fallback);
}

int controller_type_for_name(const QString& model) {
    return ini::readInteger(led_ctl_path(), QStringLiteral("ID"), model, 0);
}

void apply_controller_model(const controller_model_info& info, control_card_struct& card,
                            screen_struct& screen) {
    for (int mode = 0; mode < 3 && mode < info.colour_modes; ++mode) {
        for (int i = 0; i <= 32; ++i) {
            card.max_width[mode][i] = info.max_width[mode][i];
            card.row_height[mode][i] = info.row_height[mode][i];
        }
    }
    // Clamped before the cast, since -1 would otherwise turn into 255 in a uint8_t.
    card.colour_mode_count = uint8_t(qBound(0, info.colour_modes, 3));
    screen.max_programs = info.max_programs;
    screen.max_regions = info.max_regions;
}

int width_limit_for_height(const control_card_struct& card, int colourMode, int height) {
    const int mode = colourMode % 3;
    for (int i = 0; i <= 32; ++i) {
        // Rows not offered have height 0 and so fail for a positive height. For height 40, row 3
        // (48) answers if it is offered, otherwise row 4 (64) or a later one.
        if (card.row_height[mode][i] >= height)
            return card.max_width[mode][i];
    }
    return -1;
}

// The list must be new or already emptied: the ring pointers are overwritten and no program is
// freed.
int init_play_list(play_list_struct* list) {
    list->first_program = nullptr;
    list->current_program = nullptr;
    list->current_program_index = -1;
    list->program_count = 0;

    control_card_struct& card = list->card;
    card.comm_mode = comm_serial;
    card.controller_ip = QStringLiteral("192.168.1.229");
    card.controller_model = QStringLiteral("QV-R7");
    card.static_ip = QStringLiteral("192.168.1.229");
    card.subnet_mask = QStringLiteral("255.255.255.0");
    card.gateway = QStringLiteral("192.168.1.1");
    card.controller_port = 50612;
    card.server_used = 0;
    card.server_mode = 0;
    card.server_ip = QStringLiteral("192.168.1.1");
    card.server_domain = default_server_domain;
    card.server_port = 50615;
    card.server_password = QStringLiteral("qelvo");
    card.server_user = QStringLiteral("qelvo");
    card.heartbeat = 60;
    card.dhcp = 0;
    card.colour_mode = colour_full;
    card.switch_enabled = 0;
    const uint16_t on_minutes[3] = {60, 240, 600};
    const uint16_t off_minutes[3] = {180, 360, 960};
    for (int i = 0; i < 3; ++i) {
        // Clears the whole entry first, so the two minute values have to be set after it.
        card.switches[i] = switch_entry_struct{};
        card.switches[i].on_minutes = on_minutes[i];
        card.switches[i].off_minutes = off_minutes[i];
    }

    // Without led.ctl the model set above stays, and the scan name, polarities and type code are
    // left as the caller supplied them.
    if (led_ctl_exists()) {
        const IniFile table(led_ctl_path());
        // An empty entry names nothing, so it takes the default like a missing one.
        card.controller_model = table.readString(QStringLiteral("TYPE"), QStringLiteral("default"));
        if (card.controller_model.isEmpty())
            card.controller_model = QStringLiteral("MN-4K8");
        card.scan_name = table.readString(QStringLiteral("TYPE"), QStringLiteral("default moudle"));
        if (card.scan_name.isEmpty())
            card.scan_name = QStringLiteral("通用P10单红");
        card.data_polarity = 2;
        card.oe_polarity = 2;
        // Has to follow the choice of model, because the model name is the key.
        card.controller_id = table.readInteger(QStringLiteral("ID"), card.controller_model, 0);
    }

    card.brightness = brightness_struct{};
    card.brightness.slots[0] = 16;
    card.width = 512;
    card.height = 32;
    list->next_program_number = 1;

    fill_effect_table(effect_table);
    return 1;
}
