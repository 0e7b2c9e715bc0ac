#pragma once

#include <QByteArray>

#include <initializer_list>

// Bytes written out as numbers, for layouts worked out by hand.
inline QByteArray byte_list(std::initializer_list<int> values) {
    QByteArray out;
    for (const int v : values)
        out.append(char(v));
    return out;
}
