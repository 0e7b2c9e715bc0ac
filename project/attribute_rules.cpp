#include "project/attribute_rules.h"

#include "platform/log_sink.h"

namespace project_file {

bool value_store::accepts(int64_t value, int64_t low, int64_t high) const {
    if (value >= low && value <= high)
        return true;
    log_prompt(
        log_colour::red,
        QStringLiteral("属性 %1 的值 %2 超出范围, 未采用").arg(QLatin1String(m_name)).arg(value));
    return false;
}

void value_store::palette(uint8_t& field, int64_t value) const {
    if (accepts(value, 0, max_palette_index))
        field = uint8_t(value);
}

void value_store::refuseText() const {
    log_prompt(log_colour::red,
               QStringLiteral("属性 %1 的文字过长, 未采用").arg(QLatin1String(m_name)));
}

} // namespace project_file
