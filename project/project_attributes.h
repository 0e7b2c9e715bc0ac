#pragma once

#include "project/value_forms.h"

#include <QString>
#include <QXmlStreamAttributes>

#include <cstdint>
#include <optional>

// The attributes of one element of a project file, read by the value forms of the file.
// Required reads throw project_read_error when the attribute is missing; a number read
// throws it when the text is not a decimal integer inside the form's range (packed dates
// and times excepted: their text counts as 0).  Optional reads give nothing for a missing
// attribute.
class project_attributes {
public:
    explicit project_attributes(QXmlStreamAttributes attributes);

    bool has(const char* name) const;
    // The length of a text in characters, without copying it; -1 when it is missing.
    qsizetype length(const char* name) const;
    QString text(const char* name) const;
    std::optional<QString> optionalText(const char* name) const;
    // A value of a numeric form (every form but text).
    int64_t number(const char* name, value_form form) const;
    std::optional<int64_t> optionalNumber(const char* name, value_form form) const;

private:
    int64_t convert(const char* name, const QString& text, value_form form) const;

    QXmlStreamAttributes m_attributes;
};
