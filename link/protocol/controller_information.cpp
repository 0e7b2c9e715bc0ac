/*
 * Turns the raw record a controller sends about itself into a controller_information, and that
 * into the texts of a search list row. One size check in parse covers the numeric fields and the
 * serial number, while the text fields are clipped one by one to what arrived. The formatting
 * functions work on the parsed struct alone. The index functions reduce raw codes to positions in
 * the caller's word list, which search_row then looks up.
 */
#include "link/protocol/controller_information.h"

#include "platform/text_codec.h"

namespace controller_information_record {

namespace {

// Offsets count from the record's first byte. In a serial reply that is the 0x55 byte, so the type
// code at 6 is the first data byte.
constexpr int type_offset = 6;
constexpr int hardware_offset = 8;
constexpr int software_offset = 9;
constexpr int serial_offset = 10;
constexpr int serial_size = 12;
constexpr int name_offset = 38;
constexpr int name_size = 64;
constexpr int caption_size = 32;
constexpr int width_offset = 118;
constexpr int height_offset = 120;
constexpr int colour_offset = 122;
constexpr int oe_offset = 123;
constexpr int data_polarity_offset = 124;
constexpr int scan_offset = 134;
constexpr int scan_size = 64;

uint8_t byte_at(QByteArrayView record, int offset) {
    return uint8_t(record[offset]);
}

// The bytes are widened as unsigned values, so a high byte of 0x80 or more cannot make the result
// negative: 0x01 0x40 gives 320.
int big_endian_16(QByteArrayView record, int offset) {
    return (int(byte_at(record, offset)) << 8) | int(byte_at(record, offset + 1));
}

// The bytes of a fixed field that lie inside the record, up to the first 0.
QByteArray zero_terminated(QByteArrayView record, qsizetype offset, qsizetype size) {
    // The size check in parse assures only 125 bytes, so the scan name at 134 may start past the
    // end and then reads as empty. In a record of 150 bytes its field shrinks from 64 to 16.
    if (offset >= record.size())
        return {};
    QByteArrayView field = record.sliced(offset, qMin(size, record.size() - offset));
    const qsizetype end = field.indexOf('\0');
    return (end < 0 ? field : field.first(end)).toByteArray();
}

int nibble_high(uint8_t v) {
    return v >> 4;
}
int nibble_low(uint8_t v) {
    return v & 0x0F;
}

// value() gives an empty string for an index outside the list, so a short word list leaves cells
// blank.
QString row_text(const QStringList& texts, int index) {
    return texts.value(index);
}

} // namespace

std::optional<controller_information> parse(QByteArrayView record) {
    // Must stay ahead of the reads below: byte_at does no check of its own, and the last fixed
    // read is at offset 124.
    if (record.size() < min_size)
        return std::nullopt;
    controller_information info;
    info.type_code = byte_at(record, type_offset);
    info.hardware_version = byte_at(record, hardware_offset);
    info.software_version = byte_at(record, software_offset);
    info.serial_number = record.sliced(serial_offset, serial_size).toByteArray();
    info.screen_name = text_codec::fromAnsi(zero_terminated(record, name_offset, name_size));
    info.screen_caption = text_codec::fromAnsi(zero_terminated(record, name_offset, caption_size));
    info.width = big_endian_16(record, width_offset);
    info.height = big_endian_16(record, height_offset);
    info.colour_mode = byte_at(record, colour_offset);
    info.oe_polarity = byte_at(record, oe_offset);
    info.data_polarity = byte_at(record, data_polarity_offset);
    info.scan_name = text_codec::fromAnsi(zero_terminated(record, scan_offset, scan_size));
    return info;
}

// Each nibble is printed as a decimal number, so 0x12 reads V1.2 and 0x1A reads V1.10.
QString version_text(const controller_information& info) {
    return QStringLiteral("H: V%1.%2     S: V%3.%4")
        .arg(nibble_high(info.hardware_version))
        .arg(nibble_low(info.hardware_version))
        .arg(nibble_high(info.software_version))
        .arg(nibble_low(info.software_version));
}

QString serial_number_text(const controller_information& info) {
    return QString::fromLatin1(info.serial_number.toHex().toUpper());
}

int colour_text_index(const controller_information& info) {
    return info.colour_mode == 1 || info.colour_mode == 2 ? info.colour_mode : 0;
}

// The OE words follow the three colour words: 0 gives 3, 1 gives 4, and a value such as 0xFF gives
// 5.
int oe_text_index(const controller_information& info) {
    return info.oe_polarity <= 1 ? 3 + info.oe_polarity : 5;
}

int data_polarity_text_index(const controller_information& info) {
    return info.data_polarity <= 1 ? 6 + info.data_polarity : 8;
}

QStringList search_row(const controller_information& info, const QString& modelName,
                       const QString& linkText, const QString& portName,
                       const QStringList& rowTexts) {
    // The order is the column order of the list, caption first; moving an entry moves its column.
    return {info.screen_caption,
            modelName,
            linkText,
            portName,
            QString::number(info.width),
            QString::number(info.height),
            row_text(rowTexts, colour_text_index(info)),
            row_text(rowTexts, oe_text_index(info)),
            row_text(rowTexts, data_polarity_text_index(info)),
            info.scan_name,
            version_text(info),
            serial_number_text(info)};
}

} // namespace controller_information_record
