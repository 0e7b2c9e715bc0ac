#pragma once

#include <QString>

// Stops reading a project file: a required attribute is missing, a value is not a number
// or lies outside its form's range, or a region lacks its content element.  The text says
// which, for the user.
class project_read_error {
public:
    explicit project_read_error(QString text) : m_text(std::move(text)) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};
