#pragma once

// The packed program file: the program file with every part it names appended, which is
// what goes to the controller, the USB disk and the cluster server.

#include <QByteArray>
#include <QString>

// Stores at `position` the XOR of every other byte of the file; false (and the user told)
// when the file cannot be opened or written.
bool fix_file_xor_checksum(const QString& path, qint64 position);

// The packed file's path for a program file: the same name with the extension ".prz".
QString packed_path_for(const QString& programFile);

// Writes the packed file beside the program file.  Refused, with the packed file removed
// and the reason in `error`, when a part is missing, shorter or longer than its entry says,
// named outside the program's folder, or when the program file itself is malformed.
bool pack_program_file(const QString& programFile, QString& error);

// Completes a packed program file built in memory: `packed` holds room for the head and the
// index, then the parts in the order of the program file's entries.  The head and the index
// are taken from the program file, turned as packing turns them, and the check byte stored.
void finish_packed_program(const QByteArray& programFile, QByteArray& packed);
