// The punch cards of each basin's hyetograph (PUNPI), when punching is on.
#pragma once

#include "export/exporter.h"

namespace kavri {

class PunchExporter : public Exporter {
  public:
    // With PUNON: PUNPI of the NORD values, the basin name, DEPMUL and the
    // interval's whole minutes; the cards go to results.punched. Then each
    // subbasin's hyetograph under its name, its cards to its results.
    void hyetographMade(ProgramContext& ctx, BasinResults& results) override;
};

}  // namespace kavri
