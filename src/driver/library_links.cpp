#include "driver/library_links.h"

#include <iostream>

#include "dbstore/library_state.h"
#include "timeseries/dates/date_clock.h"

namespace kavri {

void connectLibraries(ProgramContext& ctx) {
    setClockSource([&ctx] {
        const ClockTime t = ctx.clock.now();
        return ClockReading{t.year, t.month, t.day, t.hour, t.minute, t.second};
    });
    // A message for a unit that is not connected goes to standard output, so
    // that nothing the library says is lost.
    setMessageSink([&ctx](int32_t unit, const std::string& line) {
        if (IoUnit* u = ctx.units.find(unit)) {
            u->writeRecord(line);
        } else {
            std::cout << line << '\n';
        }
    });
}

void disconnectLibraries() {
    setClockSource({});
    setMessageSink({});
}

}  // namespace kavri
