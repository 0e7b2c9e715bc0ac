#pragma once

// Reading and writing the records' fixed-size, NUL-terminated text fields.  A text that
// does not fit is refused (the field is left as it was), never cut: a cut path would name
// a different file.

#include "platform/text_codec.h"

#include <QString>

#include <cstddef>
#include <cstring>

template <std::size_t N> QString fixed_text(const char16_t (&field)[N]) {
    std::size_t len = 0;
    while (len < N && field[len] != 0)
        ++len;
    return QString::fromUtf16(field, qsizetype(len));
}

// Stores `text` with its terminator and zeroes the rest; false when it does not fit.
template <std::size_t N> bool set_fixed_text(char16_t (&field)[N], const QString& text) {
    if (std::size_t(text.size()) >= N)
        return false;
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.utf16(), std::size_t(text.size()) * sizeof(char16_t));
    return true;
}

template <std::size_t N> QString ansi_text(const char (&field)[N]) {
    return text_codec::fromAnsi(QByteArray(field, qsizetype(strnlen(field, N))));
}

// Stores `text` in GBK with its terminator; false when the GBK form does not fit.
template <std::size_t N> bool set_ansi_text(char (&field)[N], const QString& text) {
    const QByteArray bytes = text_codec::toAnsi(text);
    if (std::size_t(bytes.size()) >= N)
        return false;
    std::memset(field, 0, sizeof field);
    std::memcpy(field, bytes.constData(), std::size_t(bytes.size()));
    return true;
}
