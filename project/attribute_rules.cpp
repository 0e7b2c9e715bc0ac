/*
 * Every refusal here ends in refuse(), which passes the message to the read's counter, or to the
 * log in red when the read has none.
 */
#include "project/attribute_rules.h"

#include "platform/log_sink.h"
#include "project/project_messages.h"

namespace project_file {

void value_store::refuse(const QString& why) const {
    if (m_refusals)
        m_refusals->refuse(read_refusals::value, why);
    else
        log_prompt(log_colour::red, why);
}

bool value_store::accepts(int64_t value, int64_t low, int64_t high) const {
    if (value >= low && value <= high)
        return true;
    refuse(project_messages::valueOutOfRange(QLatin1String(m_name), value));
    return false;
}

void value_store::refuseLength(qsizetype length, int longest) const {
    // The text itself stays out of the log: it may be megabytes.
    refuse(project_messages::textTooLong(QLatin1String(m_name), length, longest));
}

void value_store::palette(uint8_t& field, int64_t value) const {
    // The range is checked on the full number before the cast: 256 would otherwise narrow to 0 and
    // pass as a palette index.
    if (accepts(value, 0, max_palette_index))
        field = uint8_t(value);
}

} // namespace project_file
