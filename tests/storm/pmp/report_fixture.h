// A program context whose report unit writes to a string, split into lines.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "records/context.h"

namespace kavri::test {

class ReportFixture : public ::testing::Test {
  protected:
    ReportFixture() : ctx(in_, out_) {
        ctx.units.open(ctx.cardio.IOUT, "CON", OpenStatus::Unknown);
    }

    // The report lines written so far, without their line ends; clears them.
    std::vector<std::string> takeLines() {
        std::vector<std::string> lines;
        std::istringstream text(out_.str());
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        out_.str("");
        return lines;
    }

    std::istringstream in_;
    std::ostringstream out_;
    ProgramContext ctx;
};

}  // namespace kavri::test
