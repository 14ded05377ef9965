// A deck read by RDDECK onto the scratch file, then its basin passes read by
// RDBASN; the messages of the passes go to a report of their own, apart from
// the input listing.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cards/rdbasn.h"
#include "driver/rddeck.h"
#include "driver/run_files.h"

namespace kavri::test {

class CardPass {
  public:
    // The deck's cards (FIX mode unless a *F card says otherwise).
    explicit CardPass(const std::vector<std::string>& cards) {
        run_.openDeckAndReport(cards);
        run_.openScratch();
        bool IEOF = true;
        RDDECK(run_.ctx(), IEOF);
        EXPECT_FALSE(IEOF);
        run_.open(run_.ctx().cardio.IOUT, run_.file("messages.txt"), OpenStatus::New);
    }

    ProgramContext& ctx() { return run_.ctx(); }
    ProgramRecords& records() { return run_.ctx(); }

    // One basin pass; its error count.
    int16_t pass() {
        int16_t NERR = 0;
        RDBASN(run_.ctx(), DECKND, NERR);
        return NERR;
    }

    // Passes until the deck's end; the sum of their error counts.
    int passes() {
        int total = 0;
        for (int guard = 0; !DECKND && guard < 1000; ++guard) total += pass();
        EXPECT_TRUE(DECKND);
        return total;
    }

    // The messages written so far (the unit is closed).
    std::vector<std::string> messages() {
        run_.ctx().units.close(run_.ctx().cardio.IOUT);
        std::ifstream in(run_.file("messages.txt"), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    bool DECKND = false;

  private:
    RunFiles run_;
};

// A card image: the code, then the data placed from column 3 on.
inline std::string card(const std::string& code, const std::string& data = "") {
    return code + data;
}

// Fields in FIX mode: each value right-justified in its 8 columns (field 1
// in columns 3-8).
inline std::string fixCard(const std::string& code, const std::vector<std::string>& fields) {
    std::string image = code;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const std::size_t width = k == 0 ? 6 : 8;
        image += std::string(width - std::min(width, fields[k].size()), ' ') + fields[k];
    }
    return image;
}

}  // namespace kavri::test
