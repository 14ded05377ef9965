// A program context whose report unit writes into a string, and boundary
// helpers for the geometry tests.
#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "records/context.h"

namespace kavri::testing {

class ReportContext {
  public:
    ReportContext() : ctx(in_, out_) {
        ctx.units.open(ctx.cardio.IOUT, "CON", OpenStatus::Unknown);
    }

    // The report's lines so far.
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream text(out_.str());
        for (std::string line; std::getline(text, line);) result.push_back(line);
        return result;
    }

    // The basin boundary from (x, y) points, in the order given.
    void setBoundary(const std::vector<std::pair<float, float>>& points) {
        ctx.basin.NBND = static_cast<int16_t>(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            ctx.basin.BX(static_cast<int>(i) + 1) = points[i].first;
            ctx.basin.BY(static_cast<int>(i) + 1) = points[i].second;
        }
    }

  private:
    std::istringstream in_;
    std::ostringstream out_;

  public:
    ProgramContext ctx;
};

}  // namespace kavri::testing
