#include "driver/driver_calls.h"

#include "driver/interim_calls.h"

namespace kavri {

DriverCalls builtDriverCalls() {
    DriverCalls calls;
    calls.RDBASN = readBasinPassCards;
    calls.PMPTAB = [](ProgramContext&) {};
    calls.BNDGEO = [](ProgramContext&) {};
    calls.PMSBAS = [](ProgramContext&, int16_t&) {};
    calls.PLTSET = setPlotSwitch;
    calls.ZCLOSE = [](ProgramContext&) {};
    return calls;
}

}  // namespace kavri
