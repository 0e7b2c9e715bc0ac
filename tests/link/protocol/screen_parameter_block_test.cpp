#include "link/protocol/screen_parameter_block.h"
#include "link/support/byte_list.h"

#include <gtest/gtest.h>

namespace {

// 512 × 32, three colours, default polarities, named "显示屏1" (GBK CF D4 CA BE C6 C1 31).
screen_parameters sample() {
    return {QStringLiteral("显示屏1"), 512, 32, 2, 2, 2};
}

} // namespace

TEST(ScreenParameterBlock, FrameAsWorkedOutFromTheLayout) {
    QByteArray block(128, '\0');
    block.replace(0, 7, "LED_GUI");
    // XOR of every other byte: "LED_GUI" 49, 0x41 → 08; the name 59 → 51; 02 20 02 02 02 → 71.
    block[9] = char(0x71);
    block[13] = char(0x41);
    block.replace(32, 7, byte_list({0xCF, 0xD4, 0xCA, 0xBE, 0xC6, 0xC1, 0x31}));
    block.replace(112, 7, byte_list({0x02, 0x00, 0x00, 0x20, 0x02, 0x02, 0x02}));

    const QByteArray frame = screen_parameter_block::frame(sample());
    EXPECT_EQ(frame.left(8), byte_list({0x55, 0xAA, 0x90, 0x09, 0x01, 0x10, 0x00, 0x80}));
    EXPECT_EQ(frame.mid(8, 128), block);
    // The block XORs to 0, so the frame's check byte is 0.
    EXPECT_EQ(frame.size(), 137);
    EXPECT_EQ(frame.back(), '\0');

    EXPECT_EQ(screen_parameter_block::decode(block), sample());
    // A block whose check byte does not hold is not taken.
    block[120] = 1;
    EXPECT_FALSE(screen_parameter_block::decode(block));
}

TEST(ScreenParameterBlock, NameFillsItsFieldAndKeepsItsTerminator) {
    // 32 × 一 (D2 BB) is 64 bytes: bytes 32..95, then the NUL at 96.
    screen_parameters p = sample();
    p.name = QString(32, QChar(0x4E00));
    const QByteArray block = screen_parameter_block::encode(p);
    QByteArray name;
    for (int i = 0; i < 32; ++i)
        name += byte_list({0xD2, 0xBB});
    EXPECT_EQ(block.mid(32, 64), name);
    EXPECT_EQ(block[96], '\0');
    EXPECT_EQ(screen_parameter_block::decode(block)->name, p.name);
}

TEST(ScreenParameterBlock, FieldsOutOfTheirBytesAreNotSent) {
    using enum screen_parameter_block::field;
    struct range_case {
        const char* what;
        screen_parameters parameters;
        std::optional<screen_parameter_block::field> refused; // the field the user is told of
    };
    const range_case cases[] = {
        {"as the dialog offers", sample(), std::nullopt},
        {"33 characters", {QString(33, QLatin1Char('A')), 512, 32, 2, 2, 2}, name},
        {"width 0", {"s", 0, 32, 2, 2, 2}, width},
        {"width 65536", {"s", 65536, 32, 2, 2, 2}, width},
        {"height 65535", {"s", 8, 65535, 0, 0, 0}, std::nullopt},
        {"height 0", {"s", 8, 0, 0, 0, 0}, height},
        {"colour mode 3", {"s", 8, 8, 3, 2, 2}, colour_mode},
        {"OE polarity 3", {"s", 8, 8, 0, 3, 2}, oe_polarity},
        {"OE polarity 7 and data polarity 9: the first is told", {"s", 8, 8, 0, 7, 9}, oe_polarity},
        {"data polarity -1", {"s", 8, 8, 0, 2, -1}, data_polarity},
    };
    for (const range_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(screen_parameter_block::unsendable_field(c.parameters), c.refused);
        EXPECT_EQ(screen_parameter_block::is_sendable(c.parameters), !c.refused);
    }
}

TEST(ScreenParameterBlock, CardFieldsAreWhatTheUpdateSetCarries) {
    control_card_struct card{};
    card.screen_name = QStringLiteral("门口");
    card.width = 256;
    card.height = 48;
    card.colour_mode = 1;
    card.oe_polarity = 0;
    card.data_polarity = 1;
    const screen_parameters p = screen_parameter_block::from_card(card);
    EXPECT_EQ(p, (screen_parameters{QStringLiteral("门口"), 256, 48, 1, 0, 1}));
    // Placed into a larger file, only byte 13 and bytes 32..118 are written.
    QByteArray file(512, char(0xEE));
    screen_parameter_block::put_fields(file, p);
    EXPECT_EQ(file.mid(112, 7), byte_list({0x01, 0x00, 0x00, 0x30, 0x01, 0x00, 0x01}));
    EXPECT_EQ(uint8_t(file[13]), 0x41);
    EXPECT_EQ(uint8_t(file[12]), 0xEE);
    EXPECT_EQ(uint8_t(file[119]), 0xEE);
    EXPECT_EQ(screen_parameter_block::read_fields(file), p);
}
