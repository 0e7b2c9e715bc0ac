/*
 * Turns attribute text into strings and checked numbers. Both number reads end in convert():
 * number() gets its text from text(), which throws when the attribute is missing, and
 * optionalNumber() from optionalText(), which gives nothing instead. Optional covers only absence:
 * text that is there but doesn't fit its form throws either way, packed dates and times aside.
 */
#include "project/project_attributes.h"

#include "project/project_messages.h"
#include "project/project_read_error.h"

namespace {

// A packed value whose text counts as 0 when it is not a number.
uint32_t packedValue(const QString& text) {
    // Read as signed 32-bit, then reinterpreted: "-1" gives 4294967295, while "4294967295"
    // overflows the parse and counts as 0.
    bool ok = false;
    const int32_t packed = text.toInt(&ok, 10);
    return ok ? uint32_t(packed) : 0u;
}

} // namespace

project_attributes::project_attributes(QXmlStreamAttributes attributes)
    : m_attributes(std::move(attributes)) {}

bool project_attributes::has(const char* name) const {
    return m_attributes.hasAttribute(QLatin1String(name));
}

qsizetype project_attributes::length(const char* name) const {
    // A missing attribute gives -1, below any length limit, so a text rule's length check lets it
    // through and the read after it decides what absence means.
    return has(name) ? m_attributes.value(QLatin1String(name)).size() : -1;
}

std::optional<QString> project_attributes::optionalText(const char* name) const {
    if (!has(name))
        return std::nullopt;
    return m_attributes.value(QLatin1String(name)).toString();
}

QString project_attributes::text(const char* name) const {
    if (std::optional<QString> value = optionalText(name))
        return *value;
    throw project_read_error(project_messages::attributeMissing(QLatin1String(name)));
}

int64_t project_attributes::convert(const char* name, const QString& text, value_form form) const {
    switch (form) {
    case value_form::packed_date: {
        const uint32_t packed = packedValue(text);
        // A date of 0, written so or left by unreadable text, is replaced by the fallback; a time
        // of 0 is kept.
        return packed == 0 ? fallback_packed_date : packed;
    }
    case value_form::packed_time:
        return packedValue(text);
    case value_form::truth:
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return 1;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return 0;
        // Neither word matched, so the text is tried as a number below, where a nonzero value
        // within the form's range becomes 1.
        break;
    default:
        break;
    }
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    const value_range range = range_of(form);
    // Only the first 64 characters are quoted, which keeps the message short for a huge value.
    if (!ok || value < range.low || value > range.high)
        throw project_read_error(
            project_messages::attributeInvalid(QLatin1String(name), text.left(64)));
    return form == value_form::truth ? (value != 0 ? 1 : 0) : value;
}

int64_t project_attributes::number(const char* name, value_form form) const {
    return convert(name, text(name), form);
}

std::optional<int64_t> project_attributes::optionalNumber(const char* name, value_form form) const {
    if (std::optional<QString> value = optionalText(name))
        return convert(name, *value, form);
    return std::nullopt;
}
