#pragma once

#include <QString>
#include <QXmlStreamAttributes>

#include <cstdint>
#include <optional>

// The attributes of one element of a project file, read by the value forms of the file.
// Required reads throw project_read_error when the attribute is missing; every number read
// throws it when the text is not a decimal integer inside the form's range.  Optional reads
// give nothing for a missing attribute.
class project_attributes {
public:
    enum form { int8, uint8, uint16, int32, uint32 };

    explicit project_attributes(QXmlStreamAttributes attributes);

    bool has(const char* name) const;
    QString text(const char* name) const;
    std::optional<QString> optionalText(const char* name) const;
    int64_t number(const char* name, form valueForm) const;
    std::optional<int64_t> optionalNumber(const char* name, form valueForm) const;
    // "true" or "false" in any letter case, or an integer (0 false, any other true).
    std::optional<bool> optionalTruth(const char* name) const;
    // A packed value whose text counts as 0 when it is not a number.
    std::optional<uint32_t> optionalPacked(const char* name) const;

private:
    int64_t convert(const char* name, const QString& text, form valueForm) const;

    QXmlStreamAttributes m_attributes;
};
