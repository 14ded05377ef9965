// Random decks of printable characters through the deck reader and the basin
// reader, as the driver runs them: every deck must be read to its end without
// an exception, a crash or undefined behaviour (run under the sanitizers).
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cards/card_codes.h"
#include "cards/rdbasn.h"
#include "driver/driver.h"
#include "run_files.h"

namespace kavri {
namespace {

class DeckMaker {
  public:
    explicit DeckMaker(unsigned seed) : random_(seed) {}

    std::vector<std::string> deck() {
        std::vector<std::string> cards;
        const int n = pick(1, 20);
        std::string code = "BN";
        for (int i = 0; i < n; ++i) {
            // About three cards in ten repeat the code before them, which gives the reader
            // continuation cards; a first card that draws a repeat is a BN card.
            if (pick(0, 9) >= 3) code = nextCode();  // else: a run of one code
            cards.push_back(code + data());
        }
        // About one deck in ten gets no ZZ card and runs on into the next deck of the file or, if
        // last, into the end of the input.
        if (pick(0, 9) > 0) cards.push_back("ZZ");
        return cards;
    }

  private:
    std::mt19937 random_;

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    char printable() { return static_cast<char>(pick(32, 126)); }

    std::string nextCode() {
        static constexpr std::array<std::string_view, 4> modes = {"*F", "*N", "*L", "**"};
        const int kind = pick(0, 19);
        if (kind < 14)
            return std::string(kCardCodes[static_cast<std::size_t>(
                pick(0, static_cast<int>(kCardCodes.size()) - 1))]);
        if (kind < 17) return std::string(modes[static_cast<std::size_t>(pick(0, 3))]);
        return {printable(), printable()};
    }

    // Columns 3-80 (or fewer): mostly what numbers and formats are made of.
    std::string data() {
        static constexpr std::string_view common = "0123456789     ,,..-+EeDd()'FIAX";
        // At most 78 characters follow the two of the code, which fills an 80-column card; 0
        // leaves the code alone.
        const int length = pick(0, 78);
        std::string text;
        for (int c = 0; c < length; ++c) {
            text += pick(0, 4) == 0 ? printable()
                                    : common[static_cast<std::size_t>(
                                          pick(0, static_cast<int>(common.size()) - 1))];
        }
        return text;
    }
};

TEST(CardFuzz, RandomDecksAreReadToTheirEnd) {
    constexpr int kFiles = 8;
    constexpr int kDecksPerFile = 250;
    for (int f = 0; f < kFiles; ++f) {
        DeckMaker maker(static_cast<unsigned>(1000 + f));
        std::vector<std::string> cards;
        for (int d = 0; d < kDecksPerFile; ++d) {
            const auto deck = maker.deck();
            cards.insert(cards.end(), deck.begin(), deck.end());
        }
        test::RunFiles run;
        run.openDeckAndReport(cards);
        run.openScratch();
        DriverCalls calls;
        int passes = 0;
        // The real basin reader runs here, while the stages below are empty so that only reading
        // is exercised. The count of passes runs over all 250 decks of the file.
        calls.RDBASN = [&](ProgramContext& ctx, bool& DECKND, int16_t& NERR) {
            RDBASN(ctx, DECKND, NERR);
            ASSERT_GE(NERR, 0);
            ASSERT_LT(++passes, 100000) << "the basin passes do not end";
        };
        calls.PMPTAB = [](ProgramContext&, BasinResults&) {};
        calls.BNDGEO = [](ProgramContext&, int16_t&, BasinResults&) {};
        calls.PMSBAS = [](ProgramContext&, int16_t&, BasinResults&) {};
        calls.PLTSET = [](ProgramContext&, std::string_view, std::string_view) {};
        calls.ZCLOSE = [](ProgramContext&) {};
        EXPECT_NO_THROW(runDecks(run.ctx(), calls)) << "file " << f;
        EXPECT_GT(passes, 0);
    }
}

}  // namespace
}  // namespace kavri
