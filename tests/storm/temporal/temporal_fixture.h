// A program context for the temporal distribution: the report unit writes
// into a string, the punch unit is a scratch file read back afterwards, and
// the timing and punch records hold their deck defaults.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "records/context.h"
#include "records/fixed_array.h"

namespace kavri::test {

using Lines = std::vector<std::string>;

inline const char* const kDefaultPunchFormat = "('PI',F6.3,9F8.3)";

class TemporalFixture : public ::testing::Test {
  protected:
    TemporalFixture() : ctx(in_, out_) {
        ctx.units.open(ctx.cardio.IOUT, "CON", OpenStatus::Unknown);
        ctx.units.open(ctx.cardio.IPUN, "", OpenStatus::Scratch);
        TIMDST& timing = ctx.timdst;
        timing.TINT = 360.0f;
        timing.SEQ = makeArray1<int16_t, 12>(7, 6, 8, 5, 9, 4, 10, 3, 11, 2, 12, 1);
        timing.DEPMUL = 1.0f;
        ctx.punopt.PUNFMT = std::string(kDefaultPunchFormat);
        ctx.punopt.PUNFMT.resize(72, ' ');
    }

    // The report lines written so far, without their line ends; clears them.
    Lines takeReport() {
        Lines lines;
        std::istringstream text(out_.str());
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        out_.str("");
        return lines;
    }

    // Every card of the punch file.
    Lines punchCards() {
        IoUnit& punch = ctx.units.at(ctx.cardio.IPUN);
        punch.rewind();
        Lines cards;
        for (std::string card; punch.readRecord(card);) cards.push_back(card);
        return cards;
    }

    std::istringstream in_;
    std::ostringstream out_;
    ProgramContext ctx;
};

}  // namespace kavri::test
