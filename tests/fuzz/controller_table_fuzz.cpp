// led.ctl as the application reads it: a new document's defaults, the screen parameters'
// model list with each model's rows, links and summary, the limits a model gives the
// document, and the type codes of section ID.  Whatever the table holds, the limits it
// gives stay inside what the document and the screen parameters can hold.
#include "model/controller_summary.h"
#include "model/controller_table.h"
#include "model/derived_card_fields.h"
#include "model/document_rings.h"
#include "model/screen_limits.h"
#include "platform/program_folder.h"

#include "fuzz_files.h"

#include <cstddef>
#include <cstdint>

namespace {

// The screen parameters after a model is chosen: its rows, colour modes and links.
void choose_model(const QString& model, control_card_struct& card, screen_struct& screen) {
    const controller_model_info info = read_controller_model(model);
    apply_controller_model(info, card, screen);
    controller_summary_lines(model, info, nullptr);
    if (card.colour_mode_count > 3 || region_limit(&screen) > max_regions_per_program)
        __builtin_trap();
    const int offered = qBound(0, info.colour_modes, 3);
    for (int mode = 0; mode < 3; ++mode) {
        const int chosen = chosen_colour_mode(mode, offered);
        if (chosen < 0 || chosen > 2)
            __builtin_trap();
        const int highest = height_limit(card, chosen);
        if (highest < 0 || highest > 16 * 32)
            __builtin_trap();
        for (int height : {1, 16, 17, highest, highest + 1})
            width_limit_for_height(card, chosen, height);
    }
    const int link = chosen_comm_mode(card.comm_mode, info.comm_modes);
    if (link != -1 && !offered_comm_modes(info.comm_modes).contains(link))
        __builtin_trap();
    controller_region_kinds(model);
    controller_name_for_type(controller_type_for_name(model), QStringLiteral("未知"));
    card.controller_model = model;
    derive_card_fields(card);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString folder = fuzz_files::fresh_folder();
    fuzz_files::write(folder, QStringLiteral("led.ctl"),
                      QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    program_folder::setOverride(folder);

    screen_struct screen{};
    init_screen(&screen);
    control_card_struct& card = screen.play_list->card;
    const QStringList models = controller_model_names();
    for (qsizetype i = 0; i < models.size() && i < 8; ++i)
        choose_model(models[i], card, screen);
    choose_model(card.controller_model, card, screen);
    for (int code : {0, 17, 33, int(size)})
        controller_name_for_type(code, QString());

    delete screen.play_list;
    program_folder::setOverride(QString());
    return 0;
}
