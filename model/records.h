#pragma once

// The document: one project root holding one screen, its play list with the controller
// settings, the ring of programs, each program's ring of regions and each image/text or
// subtitle region's ring of media items.  Records are plain data, made zero-filled by the
// operations in document_rings.h and linked into circular doubly linked rings.

#include <QString>
#include <QtGlobal>

#include <cstdint>

class TScrollBoxEx;

struct screen_struct;
struct play_list_struct;
struct program_struct;
struct window_struct;
struct file_item_struct;

// region_kind
enum region_kind : int32_t {
    kind_image_text = 0,
    kind_time = 1,
    kind_subtitle = 2,
    kind_dial = 3,
    kind_timer = 4,
    kind_sensor = 5,
    kind_dynamic_font = 6,
    kind_multi_function = 7,
    kind_festival = 8,
    kind_dynamic_draw = 9,
};
constexpr int region_kind_count = 10;

// colour_mode
enum colour_mode : uint8_t {
    colour_single = 0,
    colour_two = 1,
    colour_full = 2,
};

// comm_mode
enum comm_mode : int32_t {
    comm_serial = 0,
    comm_network = 1,
    comm_gprs = 2,
    comm_usb = 3,
};

// net_mode
enum net_mode : int32_t {
    net_direct = 0,
    net_fixed = 1,
};

// play_mode
enum play_mode : uint8_t {
    play_times = 1,
    play_seconds = 2,
    play_always = 3,
};

// effect_code values outside the effect table
constexpr int32_t effect_continuous_move = 30;
constexpr int32_t effect_random = 255;

// Field capacities in UTF-16 code units (wide fields) or bytes (ANSI fields), terminator
// included.
constexpr int name_capacity = 200;
constexpr int font_name_capacity = 32;
constexpr int template_capacity = 1024;
constexpr int festival_capacity = 2063;
constexpr int file_name_capacity = 200;

// One timed on/off entry, 16 bytes on the wire (little-endian words).
struct switch_entry_struct {
    uint16_t marker;      // 85 entry used, 0 unused
    uint16_t on_minutes;  // minutes after midnight
    uint16_t off_minutes; // minutes after midnight
    uint16_t check;       // marker ^ on_minutes ^ off_minutes, computed before sending
    uint8_t reserved[8];
};

// The brightness block, 17 bytes on the wire.
struct brightness_struct {
    uint8_t mode;      // 0 manual, 1 timed, 2 automatic
    uint8_t slots[16]; // four 4-byte slots, meaning by mode
};

struct control_card_struct {
    QString screen_name;
    int32_t comm_mode;
    QString controller_model;
    int32_t controller_id; // the model's type code, derived from led.ctl
    int32_t net_mode;
    QString com_port;
    int32_t com_port_number;
    QString controller_ip;
    QString temp_ip;
    QString static_ip;
    QString gateway;
    QString subnet_mask;
    int32_t server_used;
    QString server_ip;
    QString server_domain;
    QString server_user;
    QString server_password;
    int32_t server_mode;
    int32_t server_port;
    int32_t dhcp;
    int32_t controller_port;
    int32_t heartbeat;
    QString baud_rate;
    QString project_path;
    QString scan_name;
    int32_t max_width[3][33];
    int32_t row_height[3][33];
    uint8_t colour_mode_count;
    uint8_t switch_enabled;
    switch_entry_struct switches[3];
    int32_t width;
    int32_t height;
    uint8_t colour_mode;
    uint8_t data_polarity;
    uint8_t oe_polarity;
    brightness_struct brightness;
};

struct tts_struct {
    uint8_t enable;
    QString text;
    int32_t play_counts;
    uint8_t restart;
};

struct file_item_struct {
    file_item_struct* prev;
    file_item_struct* next;
    char file_name[file_name_capacity]; // GBK, NUL-terminated
    int32_t in_action;
    int32_t align;
    int32_t in_speed;
    int32_t rotate;
    int32_t stay;
    int32_t page_count;
    int32_t page_index;
    int32_t enter_stay;
    int32_t v_align;
};

struct window_struct {
    window_struct* prev;
    window_struct* next;
    program_struct* program;
    char16_t name[name_capacity];
    int32_t kind;
    int32_t top, left, width, height;
    int32_t inner_top, inner_left, inner_width, inner_height;
    uint8_t frame_width;
    uint8_t frame_color;
    uint8_t frame_mode;
    uint8_t frame_style;
    uint8_t frame_action[4];
    uint8_t frame_speed[4];
    int32_t frame_pattern[8][64];
    QString frame_name;
    TScrollBoxEx* box;

    // File ring group: kinds 0 and 2.
    file_item_struct* first_file;
    file_item_struct* current_file;
    int32_t current_file_index;
    int32_t file_count;
    int32_t page_total;

    // Festival group: kind 8.
    uint8_t festival_font_size;
    uint8_t festival_font_para;
    uint8_t festival_action;
    uint8_t festival_color;
    int32_t festival_selected;
    char16_t festival_font_name[font_name_capacity];
    char16_t festival_list[festival_capacity];

    // Text group: kinds 1, 3, 4, 5, 6, 7, 9.
    uint8_t font_size;
    uint8_t font_para;
    uint8_t action;
    uint8_t speed;
    uint16_t stay;
    char16_t font_name[font_name_capacity];
    char16_t template_text[template_capacity]; // `template` is a C++ keyword
    char16_t glyph_list[template_capacity];
    uint8_t show_type;
    uint8_t show_flags[3];
    uint8_t colors[6];
    uint8_t styles[3];
    uint8_t diff_sign;
    uint8_t diff_hours;
    uint8_t diff_minutes;
    uint16_t target[6];
    uint8_t dial_colors[7];
    uint8_t dial_mark_type[3];
    uint8_t dial_mark_size[3];
    uint8_t dial_hand_width[3];
};

struct program_struct {
    window_struct* first_window;
    window_struct* current_window;
    program_struct* prev;
    program_struct* next;
    play_list_struct* play_list;
    uint8_t play_mode;
    int32_t play_counts;
    uint8_t frame;
    uint8_t frame_width;
    uint8_t frame_color;
    uint8_t frame_mode;
    uint8_t frame_style;
    uint8_t frame_action[4];
    uint8_t frame_speed[4];
    int32_t frame_pattern[8][64];
    QString frame_name;
    tts_struct tts;
    uint16_t start_date[3];
    uint16_t end_date[3];
    uint16_t start_time[3];
    uint16_t end_time[3];
    uint16_t week;
    uint16_t time_type;
    char16_t name[name_capacity];
    int32_t current_window_index;
    int32_t window_count;
    // Next default name number per kind, in the order image/text, time, subtitle, dial,
    // timer, sensor, multi-function, festival, dynamic font library, dynamic drawing.
    int32_t next_region_number[10];
};

struct play_list_struct {
    program_struct* first_program;
    program_struct* current_program;
    int32_t current_program_index;
    int32_t program_count;
    int32_t next_program_number;
    control_card_struct card;
};

struct screen_struct {
    char16_t name[name_capacity];
    int32_t max_programs;
    int32_t max_regions;
    int32_t max_files;
    play_list_struct* play_list;
};

struct media_edt_struct {
    screen_struct* first_screen;
    screen_struct* current_screen;
};

// The effect-name table: thirty effects in four groups.
struct tj_name_struct {
    int32_t group_count;
    int32_t group_size[5];
    QString group_effect[5][10];
};
