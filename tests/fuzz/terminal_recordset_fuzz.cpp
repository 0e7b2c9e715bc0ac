// A terminal list from the cluster server: whatever arrives is read or refused whole,
// never half.
#include "cluster/db/terminal_recordset.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const terminal_recordset set =
        terminal_recordset::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (set.ok != set.error.isEmpty() || (!set.ok && !set.terminals.isEmpty()))
        __builtin_trap();
    return 0;
}
