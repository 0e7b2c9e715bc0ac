#include "project/project_attributes.h"

#include "project/project_read_error.h"

#include <limits>

namespace {

struct form_range {
    int64_t low;
    int64_t high;
};

form_range rangeOf(project_attributes::form valueForm) {
    switch (valueForm) {
    case project_attributes::int8:
        return {-128, 127};
    case project_attributes::uint8:
        return {0, 255};
    case project_attributes::uint16:
        return {0, 65535};
    case project_attributes::int32:
        return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    case project_attributes::uint32:
        break;
    }
    return {0, std::numeric_limits<uint32_t>::max()};
}

} // namespace

project_attributes::project_attributes(QXmlStreamAttributes attributes)
    : m_attributes(std::move(attributes)) {}

bool project_attributes::has(const char* name) const {
    return m_attributes.hasAttribute(QLatin1String(name));
}

std::optional<QString> project_attributes::optionalText(const char* name) const {
    if (!has(name))
        return std::nullopt;
    return m_attributes.value(QLatin1String(name)).toString();
}

QString project_attributes::text(const char* name) const {
    if (std::optional<QString> value = optionalText(name))
        return *value;
    throw project_read_error(QStringLiteral("缺少属性 %1").arg(QLatin1String(name)));
}

int64_t project_attributes::convert(const char* name, const QString& text, form valueForm) const {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    const form_range range = rangeOf(valueForm);
    if (!ok || value < range.low || value > range.high)
        throw project_read_error(
            QStringLiteral("属性 %1 的值 \"%2\" 无效").arg(QLatin1String(name), text.left(64)));
    return value;
}

int64_t project_attributes::number(const char* name, form valueForm) const {
    return convert(name, text(name), valueForm);
}

std::optional<int64_t> project_attributes::optionalNumber(const char* name, form valueForm) const {
    if (std::optional<QString> value = optionalText(name))
        return convert(name, *value, valueForm);
    return std::nullopt;
}

std::optional<bool> project_attributes::optionalTruth(const char* name) const {
    const std::optional<QString> value = optionalText(name);
    if (!value)
        return std::nullopt;
    if (value->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (value->compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return convert(name, *value, int32) != 0;
}

std::optional<uint32_t> project_attributes::optionalPacked(const char* name) const {
    const std::optional<QString> value = optionalText(name);
    if (!value)
        return std::nullopt;
    bool ok = false;
    const int32_t packed = value->toInt(&ok, 10);
    return ok ? uint32_t(packed) : 0u;
}
