#pragma once

#include <QByteArray>

#include <cstdint>

// Copies `bytes` into `block` at `offset` (growing it with zeros when needed), for writing an
// expected file out of hand-worked pieces.
void place(QByteArray& block, int offset, const QByteArray& bytes);
// XOR of every byte of a block.
uint8_t xor_of_all(const QByteArray& bytes);
// Sets byte 9 so that the XOR of the whole block is 0.
void reseal(QByteArray& bytes);
// The 16 zero-padded bytes of a part file name.
QByteArray name16(const char* name);
