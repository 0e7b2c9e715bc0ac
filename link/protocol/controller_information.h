#pragma once

// The record a controller sends about itself: in the reply to the serial information query
// (offsets from the reply's 0x55 byte) and in its answer to the network search (offsets
// from the datagram's first byte).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

struct controller_information {
    int type_code = 0;
    uint8_t hardware_version = 0; // high nibble major, low nibble minor
    uint8_t software_version = 0;
    QByteArray serial_number; // 12 bytes
    QString screen_name;      // up to the first 0 of its 64-byte field
    QString screen_caption;   // the same text cut at 32 bytes, as lists show it
    int width = 0;
    int height = 0;
    uint8_t colour_mode = 0;   // 1 two colours, 2 three colours, else single colour
    uint8_t oe_polarity = 0;   // 0 low, 1 high, else default
    uint8_t data_polarity = 0; // 0 negative, 1 positive, else default
    QString scan_name;
};

namespace controller_information_record {

// A record must reach past the last numeric field (the data polarity); shorter ones are
// refused.  Text fields are cut where the record ends.
constexpr int min_size = 125;

std::optional<controller_information> parse(QByteArrayView record);

// "H: V1.2     S: V3.4"
QString version_text(const controller_information& info);
// The 12 serial-number bytes as 24 upper-case hexadecimal digits.
QString serial_number_text(const controller_information& info);

// Which of the search window's ten row texts names the colour mode (0..2), the OE polarity
// (3..5) and the data polarity (6..8).
int colour_text_index(const controller_information& info);
int oe_text_index(const controller_information& info);
int data_polarity_text_index(const controller_information& info);

// The caption and columns 1..11 of a search list row.  `rowTexts` holds the search window's
// ten texts (missing entries read as empty).
QStringList search_row(const controller_information& info, const QString& modelName,
                       const QString& linkText, const QString& portName,
                       const QStringList& rowTexts);

} // namespace controller_information_record
