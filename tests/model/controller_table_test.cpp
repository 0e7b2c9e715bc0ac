/*
 * Checks how the controller table led.ctl is read and how its values reach a card and a screen.
 * The readers take no path, so each test first creates a TempProgramFolder and, where it wants a
 * table, puts led.ctl there before calling them. init_play_list takes the default model and scan
 * name from the table, and read_controller_model turns one model's section into a
 * controller_model_info. apply_controller_model then passes that on to a card and a screen, where
 * width_limit_for_height looks up the widths.
 */
#include "model/controller_table.h"
#include "model/document_rings.h"
#include "model/tables.h"
#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

namespace {
// The table is consulted during init_play_list, so a list made before led.ctl is rewritten keeps
// the old values; make a new one after each write.
play_list_struct makePlayList() {
    play_list_struct list{};
    init_play_list(&list);
    return list;
}
} // namespace

TEST(ControllerTable, CardDefaultsWithoutTable) {
    TempProgramFolder folder;
    const play_list_struct list = makePlayList();
    const control_card_struct& card = list.card;
    EXPECT_EQ(list.current_program_index, -1);
    EXPECT_EQ(list.next_program_number, 1);
    EXPECT_EQ(card.controller_model, "QV-R7");
    EXPECT_EQ(card.scan_name, "");
    EXPECT_EQ(card.data_polarity, 0);
    EXPECT_EQ(card.oe_polarity, 0);
    EXPECT_EQ(card.width, 512);
    EXPECT_EQ(card.height, 32);
    EXPECT_EQ(card.colour_mode, 2);
    EXPECT_EQ(card.controller_port, 50612);
    EXPECT_EQ(card.server_port, 50615);
    EXPECT_EQ(card.server_password, "qelvo");
    EXPECT_EQ(card.server_user, "qelvo");
    EXPECT_EQ(card.brightness.mode, 0);
    EXPECT_EQ(card.brightness.slots[0], 16);
    EXPECT_EQ(card.switches[1].on_minutes, 240);
    EXPECT_EQ(card.switches[2].off_minutes, 960);
    EXPECT_EQ(card.switches[0].marker, 0);
    EXPECT_EQ(effect_table.group_count, 4);
}

TEST(ControllerTable, CardTakesModelAndScanNameFromTable) {
    TempProgramFolder folder;
    // Padding around the key and the value is dropped, and the section name matches in either
    // case.
    folder.write("led.ctl", "[type]\r\n DEFAULT = QV-F16 \r\ndefault moudle=P16全彩\r\n");
    control_card_struct card = makePlayList().card;
    EXPECT_EQ(card.controller_model, "QV-F16");
    EXPECT_EQ(card.scan_name, "P16全彩");
    EXPECT_EQ(card.data_polarity, 2);
    EXPECT_EQ(card.oe_polarity, 2);

    // An empty default and a missing scan name give MN-4K8 and 通用P10单红. This fallback differs from
    // the one without a table file, which is QV-R7 and an empty scan name.
    folder.write("led.ctl", "[TYPE]\r\nc=1\r\n0=X\r\ndefault=\r\n");
    card = makePlayList().card;
    EXPECT_EQ(card.controller_model, "MN-4K8");
    EXPECT_EQ(card.scan_name, "通用P10单红");
}

TEST(ControllerTable, ModelSection) {
    TempProgramFolder folder;
    // The list has entries 0 to 2, and the empty entry 1 is skipped. In a model's section S, D and
    // T keys belong to colour modes 0, 1 and 2, and the digit is the row, worth 16 pixels of
    // height: S2=256 means width 256 at height 32.
    folder.write("led.ctl", "[TYPE]\nc=3\n0=A\n1=\n2=B\n"
                            "[A]\nc=1\nS2=256\nS0=999\nD1=128\nw=3\nprg=abc\np= 5\nt=30\n"
                            "[B]\nc=3\nT1=0\nT3=-4\nT4=64\n");
    EXPECT_EQ(controller_model_names(), QStringList({"A", "B"}));

    // The lower-case name must find section [A].
    const controller_model_info a = read_controller_model("a");
    EXPECT_EQ(a.colour_modes, 1);
    EXPECT_EQ(a.max_width[0][2], 256);
    EXPECT_EQ(a.row_height[0][2], 32);
    EXPECT_EQ(a.max_width[0][1], 0);
    // S0 fills row 0 with height 0: it never matches a positive height.
    EXPECT_EQ(a.max_width[0][0], 999);
    EXPECT_EQ(a.row_height[0][0], 0);
    // Two-colour rows are not read when the model offers one colour mode.
    EXPECT_EQ(a.max_width[1][1], 0);
    EXPECT_EQ(a.comm_modes, 3);
    // prg=abc is not a number, so the limit falls back to 6, the value a model without a section
    // gets too.
    EXPECT_EQ(a.max_programs, 6);
    EXPECT_EQ(a.max_regions, 5);
    // 30 is 2 + 4 + 8 + 16, which the four kinds checked next cover exactly.
    EXPECT_EQ(a.region_kinds, 30);
    EXPECT_EQ(a.region_kinds &
                  (kind_bit_subtitle | kind_bit_image_text | kind_bit_time | kind_bit_dial),
              30);
    EXPECT_EQ(a.region_kinds & (kind_bit_multi_function | kind_bit_timer | kind_bit_sensor), 0);

    const controller_model_info b = read_controller_model("B");
    // A negative width, T3=-4, is read as 0. The 64 on the next line is the height 4 * 16, not the
    // width given by T4.
    EXPECT_EQ(b.max_width[2][3], 0);
    EXPECT_EQ(b.row_height[2][4], 64);

    const controller_model_info missing = read_controller_model("none");
    // Zero colour modes is how an unknown model shows; its program and region limits still hold
    // usable defaults.
    EXPECT_EQ(missing.colour_modes, 0);
    EXPECT_EQ(missing.max_programs, 6);
    EXPECT_EQ(missing.max_regions, 3);
    EXPECT_EQ(missing.region_kinds, 0);
}

TEST(ControllerTable, WidthLimitAndApply) {
    TempProgramFolder folder;
    folder.write("led.ctl", "[A]\nc=1\nS2=256\nS0=999\nprg=9\np=4\n");
    control_card_struct card{};
    // Rows of colour modes the model does not offer stay as they were.
    card.max_width[1][5] = 77;
    screen_struct screen{};
    apply_controller_model(read_controller_model("A"), card, screen);
    EXPECT_EQ(screen.max_programs, 9);
    EXPECT_EQ(screen.max_regions, 4);
    EXPECT_EQ(card.max_width[1][5], 77);
    EXPECT_EQ(width_limit_for_height(card, 0, 32), 256);
    // Height 17 is served by the 32-pixel row. Height 40 is above the tallest filled row and gives
    // -1, and the 999 in row 0 is not returned for either.
    EXPECT_EQ(width_limit_for_height(card, 0, 17), 256);
    EXPECT_EQ(width_limit_for_height(card, 0, 40), -1);
}

TEST(ControllerTable, TypeCodes) {
    TempProgramFolder folder;
    // The pair is stored in both directions because code to name and name to code are looked up by
    // different keys.
    folder.write("led.ctl", "[ID]\nMN-4K8=17\n17=MN-4K8\n");
    EXPECT_EQ(controller_name_for_type(17, "未知"), "MN-4K8");
    // An unknown code gives back the caller's fallback text, while an unknown name gives 0, so 0
    // cannot serve as a real type code.
    EXPECT_EQ(controller_name_for_type(18, "未知"), "未知");
    EXPECT_EQ(controller_type_for_name("mn-4k8"), 17);
    EXPECT_EQ(controller_type_for_name("other"), 0);
}

TEST(ControllerTable, ShippedTableHoldsTheDefaults) {
    TempProgramFolder folder;
    folder.installShippedControllerTable();
    ASSERT_TRUE(led_ctl_exists());
    const QStringList models = controller_model_names();
    EXPECT_TRUE(models.contains("MN-4K8"));
    EXPECT_TRUE(models.contains("QV-R7"));
    const control_card_struct card = makePlayList().card;
    EXPECT_EQ(card.controller_model, "MN-4K8");
    EXPECT_EQ(card.scan_name, "通用P10单红");
    // A model listed without its own section would show 0 colour modes and fail here. The program
    // limit would not reveal it, as that defaults to 6. The last two checks need the model's type
    // code in both directions.
    for (const QString& model : models) {
        const controller_model_info info = read_controller_model(model);
        EXPECT_GE(info.colour_modes, 1) << model.toStdString();
        EXPECT_GT(info.max_programs, 0);
        EXPECT_GT(controller_type_for_name(model), 0);
        EXPECT_EQ(controller_name_for_type(controller_type_for_name(model), ""), model);
    }
}
