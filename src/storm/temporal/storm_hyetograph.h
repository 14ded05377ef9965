// The steps of the temporal distribution that depend on the basin's areas:
// a basin and each of its subbasins take them with the same storm.
#pragma once

#include <cstdint>
#include <span>

#include "records/context.h"
#include "records/depth_duration.h"
#include "records/hyetograph.h"
#include "records/storm_interval.h"

namespace kavri {

// At a 6-hour interval: HYET(SEQ(k)) := AVGDEP(k) * DEPMUL, k = 1..12.
void sixHourHyetograph(const TIMDST& timing, std::span<const float> AVGDEP, Hyetograph& HYET);

// The storm area SA, the depth-duration table DDTAB, and an area BAREA
// within which the isohyets have the areas AREAIN.
struct DurationAveragesRequest {
    float SA = 0.0f;
    const DepthDurationTable& DDTAB;
    const Array1<float, ISOHYT::NROWS>& AREAIN;
    float BAREA = 0.0f;
};

// AVGDD := the averages (BASAVG) of the depth-duration table DDTAB over an
// area BAREA within which the isohyets have the areas AREAIN, the storm row
// linked for the storm area SA meanwhile. Calculation errors go to NERR.
void durationAverages(ProgramContext& ctx, const DurationAveragesRequest& request, int16_t& NERR,
                      DurationAverages& AVGDD);

// Under 6 hours: the hyetograph (HYETO) read off the curve of AVGDD times
// DEPMUL, in the order SEQ.
void curveHyetograph(ProgramContext& ctx, const StormInterval& interval,
                     const DurationAverages& AVGDD, Hyetograph& HYET);

}  // namespace kavri
