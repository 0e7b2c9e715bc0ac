#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Conversions between Unicode text and the byte forms the program meets: the ANSI code
// page of the files and controllers it talks to (GBK), and text files of unknown encoding.
namespace text_codec {

// Unicode to GBK.  Characters GBK cannot hold become '?'.
QByteArray toAnsi(const QString& text);
// GBK to Unicode.
QString fromAnsi(const QByteArray& bytes);
// Unicode to UTF-16LE code units, without a terminator.
QByteArray toUtf16Le(const QString& text);
// UTF-16LE code units up to the first 0 unit, or every unit when there is none; a last odd
// byte is no unit.  The units are taken as they stand, unpaired surrogates included.
QString fromUtf16LeUpToNul(QByteArrayView bytes);
// True when `bytes` is well-formed UTF-8.
bool isValidUtf8(const QByteArray& bytes);
// Decodes a text file's contents: UTF-16LE, UTF-16BE or UTF-8 with a byte-order mark;
// otherwise UTF-8 when the bytes are valid UTF-8, else GBK.
QString decodeText(const QByteArray& bytes);

} // namespace text_codec
