#pragma once

// The controller model table led.ctl beside the program: the model list and start-up
// defaults (section TYPE), the type codes (section ID) and one section per model with what
// the model can drive.  The file is read for each use and never written.

#include "model/records.h"

#include <QString>
#include <QStringList>

struct controller_model_info {
    int colour_modes;          // `c`: 1 single; 2 single and two colours; 3 all three
    int32_t max_width[3][33];  // rows S/D/T: largest width for heights up to 16·i, 0 = none
    int32_t row_height[3][33]; // 16·i where the row is offered, else 0
    int comm_modes;            // `w`: bits 1 serial, 2 network, 4 GPRS, 8 USB
    int max_programs;          // `prg`
    int max_regions;           // `p`
    int region_kinds;          // `t`: bits 1 subtitle .. 7 sensor
};

// Region-kind bits of `t`.
enum controller_kind_bit {
    kind_bit_subtitle = 1 << 1,
    kind_bit_image_text = 1 << 2,
    kind_bit_time = 1 << 3,
    kind_bit_dial = 1 << 4,
    kind_bit_multi_function = 1 << 5,
    kind_bit_timer = 1 << 6,
    kind_bit_sensor = 1 << 7,
};

QString led_ctl_path();
bool led_ctl_exists();
// Why led.ctl, which is there, cannot be read ("文件无法读取: <path> (<reason>)": not a regular
// file, too large, refused by the system); empty when it can be, or is missing.
QString led_ctl_refusal();

// The models of section TYPE in list order (keys 0 .. c-1), empty names left out.
QStringList controller_model_names();
// Reads a model's section; missing keys and non-numbers take the table's defaults.
controller_model_info read_controller_model(const QString& model);
// The region-kind bits `t` of a model (0 when absent).
int controller_region_kinds(const QString& model);
// Section ID: the model name of a type code, or `fallback`.
QString controller_name_for_type(int typeCode, const QString& fallback);
// Section ID: the type code of a model name (0 when absent).
int controller_type_for_name(const QString& model);

// Copies a model's width rows for the colour modes it offers (rows of higher modes are left
// alone) and its program and region limits into the document.
void apply_controller_model(const controller_model_info& info, control_card_struct& card,
                            screen_struct& screen);
// The width limit for a screen height in a colour mode: max_width of the first row whose
// height is at least `height`, or -1 when no row matches.
int width_limit_for_height(const control_card_struct& card, int colourMode, int height);

// The default cluster server domain of a new card.
extern const QString default_server_domain;

// Gives a new play list its empty program ring and its controller settings defaults (the
// model and scan name from led.ctl when present) and refills the effect table.  Returns 1.
int init_play_list(play_list_struct* list);
