#pragma once

// Inputs that stand for bytes arriving over a link in pieces: each piece is a length byte,
// then that many bytes (fewer when the input ends first).

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>

namespace fuzz_chunks {

inline QList<QByteArray> split(QByteArrayView input) {
    QList<QByteArray> pieces;
    while (!input.isEmpty()) {
        const qsizetype length = qMin<qsizetype>(uint8_t(input[0]), input.size() - 1);
        pieces << input.sliced(1, length).toByteArray();
        input = input.sliced(1 + length);
    }
    return pieces;
}

} // namespace fuzz_chunks
