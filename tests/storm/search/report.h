// A program context whose report unit writes into a string.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "records/context.h"

namespace kavri::test {

class Report {
  public:
    Report() : ctx(in_, out_) { ctx.units.open(ctx.cardio.IOUT, "CON", OpenStatus::Unknown); }

    // The report's lines written since the last call.
    std::vector<std::string> take() {
        std::vector<std::string> result;
        std::istringstream text(out_.str());
        for (std::string line; std::getline(text, line);) result.push_back(line);
        out_.str("");
        return result;
    }

  private:
    std::istringstream in_;
    std::ostringstream out_;

  public:
    ProgramContext ctx;
};

}  // namespace kavri::test
