// SKPEND: positioning a unit for appending.

#include <string>

#include "platform/io_unit.h"

namespace kavri {

// Every record is read, however many there are: stopping after a fixed count
// would leave a longer file positioned inside its data, and the next write
// would cut it short. The step back over the end leaves the unit after the
// last record.
void SKPEND(IoUnit& unit) {
    if (unit.isConsole()) return;
    std::string record;
    while (unit.readRecord(record)) {
    }
    if (unit.atEnd()) unit.backspace();
}

}  // namespace kavri
