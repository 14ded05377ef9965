#include "storm/pmp/pmpsix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "storm/pmp/lsqlin.h"

namespace kavri {
namespace {

using Column = std::array<float, 5>;  // depths for 6, 12, 24, 48, 72 hours
using Increments = std::array<float, 12>;

class PmpsixTest : public ::testing::Test {
  protected:
    void setColumn(int j, const Column& depths) {
        for (int k = 1; k <= 5; ++k)
            rec.pmpcom.PMPDEP(k, j) = depths[static_cast<std::size_t>(k - 1)];
    }
    void setAllColumns(const Column& depths) {
        for (int j = 1; j <= 7; ++j) setColumn(j, depths);
    }
    Increments run(float area) {
        PMPSIX(rec, area);
        return increments();
    }
    Increments increments() const {
        Increments inc{};
        for (int j = 1; j <= 12; ++j)
            inc[static_cast<std::size_t>(j - 1)] = rec.isohyt.DEPTH(20, j);
        return inc;
    }
    ProgramRecords rec;
};

void expectNear(const Increments& got, const Increments& expected, float tol) {
    for (std::size_t j = 0; j < got.size(); ++j)
        EXPECT_NEAR(got[j], expected[j], tol) << "increment " << j + 1;
}

// Fits worked by hand in double precision from the two-stage search for s.
//
// 1000 sq mi, D = 14.2, 18.1, 22.0, 25.6, 27.7. Coarse misfits: s = -0.20
// 0.018683, -0.15 0.009847, -0.10 0.013343 (stop): best -0.15. Fine, from
// -0.19: misfits fall to 0.0096303 at -0.14, then 0.0098883 at -0.13 (stop).
// So s = -0.14 with the fit of s = -0.13: A = 14.91446, B = 5.17919, and
// F(j) = A + B·ln(j - 0.14). (The fit of -0.14 itself would give
// F(1) = 14.1845.) F(12) = 27.7235.
//
// D = 16.93, 18.05, 19.73, 21.99, 23.54 (10 + 5·ln(n + 3) to two decimals):
// the misfit still falls at s = 1.50, the 50th coarse trial, and at every fine
// trial up to 1.55: A = 13.07907, B = 3.96874 from s = 1.55. F(12) = 23.4232.
TEST_F(PmpsixTest, IncrementsOfHandComputedFits) {
    struct Case {
        const char* name;
        Column depths;
        Increments expected;
        float f12;
    };
    const std::vector<Case> cases = {
        {"fine stage stops early",
         {14.2f, 18.1f, 22.0f, 25.6f, 27.7f},
         {14.1333f, 3.9952f, 2.2283f, 1.5530f, 1.1931f, 0.9691f, 0.8160f, 0.7048f, 0.6203f, 0.5539f,
          0.5003f, 0.4562f},
         27.7235f},
        {"both stages run to their limits",
         {16.93f, 18.05f, 19.73f, 21.99f, 23.54f},
         {16.7942f, 1.3131f, 0.9850f, 0.7885f, 0.6575f, 0.5639f, 0.4936f, 0.4390f, 0.3952f, 0.3594f,
          0.3295f, 0.3043f},
         23.4232f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setAllColumns({1, 2, 3, 4, 5});
        setColumn(4, c.depths);
        const Increments inc = run(1000.0f);
        expectNear(inc, c.expected, 2e-4f);
        float sum = 0.0f;
        for (const float d : inc) sum += d;
        EXPECT_NEAR(sum, c.f12, 2e-4f);
    }
}

TEST_F(PmpsixTest, AreaIsClampedInPlace) {
    const Column low = {20, 24, 27, 30, 32};
    const Column high = {6, 9, 12, 15, 17};
    setAllColumns({12, 16, 19, 22, 24});
    setColumn(1, low);
    setColumn(7, high);
    const Increments at10 = run(10.0f);
    const Increments at20000 = run(20000.0f);
    struct Case {
        float area;
        float clamped;
    };
    for (const Case c :
         {Case{5.0f, 10.0f}, Case{0.0f, 10.0f}, Case{-3.0f, 10.0f}, Case{9.99f, 10.0f},
          Case{10.0f, 10.0f}, Case{20000.0f, 20000.0f}, Case{20000.5f, 20000.0f},
          Case{25000.0f, 20000.0f}, Case{1.0e30f, 20000.0f}}) {
        float area = c.area;
        PMPSIX(rec, area);
        EXPECT_EQ(area, c.clamped) << c.area;
        EXPECT_EQ(increments(), c.clamped == 10.0f ? at10 : at20000) << c.area;
    }
}

// With every column equal, any interpolation gives that column; so a
// standard area must give what a uniform table of its own column gives.
TEST_F(PmpsixTest, StandardAreaTakesItsOwnColumn) {
    const std::array<Column, 7> table = {{{26.8f, 31.6f, 35.4f, 39.2f, 41.3f},
                                          {24.0f, 28.7f, 32.5f, 36.3f, 38.4f},
                                          {19.6f, 23.9f, 27.8f, 31.5f, 33.6f},
                                          {14.2f, 18.1f, 22.0f, 25.6f, 27.7f},
                                          {9.1f, 12.4f, 15.9f, 19.3f, 21.2f},
                                          {7.3f, 10.2f, 13.4f, 16.7f, 18.5f},
                                          {5.6f, 8.1f, 10.9f, 13.9f, 15.6f}}};
    std::array<Increments, 7> own{};
    for (int j = 1; j <= 7; ++j) {
        setAllColumns(table[static_cast<std::size_t>(j - 1)]);
        own[static_cast<std::size_t>(j - 1)] = run(500.0f);
    }
    for (int j = 1; j <= 7; ++j) setColumn(j, table[static_cast<std::size_t>(j - 1)]);
    for (int j = 1; j <= 7; ++j) {
        SCOPED_TRACE(rec.pmpcom.PMPARE(j));
        expectNear(run(rec.pmpcom.PMPARE(j)), own[static_cast<std::size_t>(j - 1)], 1e-5f);
    }
}

// 25 sq mi lies between 10 and 44.72: D = col1 + (col2 - col1)·F with
// F = ln(25/10)/ln(44.72/10) = 0.611743; the other columns play no part.
TEST_F(PmpsixTest, AreaBetweenTenAndTheDerivedColumn) {
    const Column col1 = {26.8f, 31.6f, 35.4f, 39.2f, 41.3f};
    const Column col2 = {24.0f, 28.7f, 32.5f, 36.3f, 38.4f};
    Column mixed{};
    for (std::size_t k = 0; k < mixed.size(); ++k)
        mixed[k] = col1[k] + (col2[k] - col1[k]) * 0.611743f;
    setAllColumns(mixed);
    const Increments expected = run(1000.0f);

    setAllColumns({1, 50, 90, 400, 900});
    setColumn(1, col1);
    setColumn(2, col2);
    expectNear(run(25.0f), expected, 2e-4f);
}

TEST_F(PmpsixTest, ZeroTableGivesZeroIncrements) {
    for (const float area : {10.0f, 25.0f, 3000.0f, 20000.0f}) {
        rec.isohyt.DEPTH.fill(7.0f);
        EXPECT_EQ(run(area), Increments{}) << area;
    }
}

TEST_F(PmpsixTest, WritesOnlyTheStormAreaRow) {
    setAllColumns({14.2f, 18.1f, 22.0f, 25.6f, 27.7f});
    rec.isohyt.DEPTH.fill(7.0f);
    run(1000.0f);
    for (int i = 1; i <= 19; ++i) {
        for (int j = 1; j <= 12; ++j) ASSERT_EQ(rec.isohyt.DEPTH(i, j), 7.0f) << i << "," << j;
    }
}

// PMPSIX worked the plain way, nothing kept: the bracket and interpolation,
// then both stages of the search for s with a least-squares fit and fresh
// logarithms at every trial.
Increments plainIncrements(const PMPCOM& pmp, float area) {
    area = std::clamp(area, 10.0f, 20000.0f);
    int l = 2;
    while (l < 7 && !(pmp.PMPARE(l) >= area)) ++l;
    const int k = l - 1;
    const float f = (std::log(area) - std::log(pmp.PMPARE(k))) /
                    (std::log(pmp.PMPARE(l)) - std::log(pmp.PMPARE(k)));
    std::array<float, 5> d{};
    for (int i = 1; i <= 5; ++i) {
        d[static_cast<std::size_t>(i - 1)] =
            pmp.PMPDEP(i, k) + (pmp.PMPDEP(i, l) - pmp.PMPDEP(i, k)) * f;
    }
    const float periods[] = {1, 2, 4, 8, 12};
    float a = 0.0f;
    float b = 0.0f;
    const auto search = [&](float s, float step, int trials) {
        float best = 1.0e20f;
        float sbest = s + step;
        for (int t = 0; t < trials; ++t) {
            s += step;
            std::array<float, 5> x{};
            for (std::size_t i = 0; i < 5; ++i) x[i] = std::log(periods[i] + s);
            LSQLIN(x, d, 5, a, b);
            float misfit = 0.0f;
            for (std::size_t i = 0; i < 5; ++i) {
                const float r = a + b * x[i] - d[i];
                misfit += r * r;
            }
            if (!(misfit < best)) break;
            best = misfit;
            sbest = s;
        }
        return sbest;
    };
    const float sbest = search(search(-1.0f, 0.05f, 50) - 0.05f, 0.01f, 10);
    Increments inc{};
    float before = 0.0f;
    for (int j = 1; j <= 12; ++j) {
        const float cumulative = a + b * std::log(static_cast<float>(j) + sbest);
        inc[static_cast<std::size_t>(j - 1)] = cumulative - before;
        before = cumulative;
    }
    return inc;
}

// A run keeps its fits and the terms of the shifts it tried. Through
// changing tables (a basin's HP cards replacing the last basin's, here and
// there in one depth only), areas met again (each table's areas run twice)
// and more depth sets than the run keeps (the first table comes back after
// the others pushed its fits out), every call must give, bit for bit, what
// the plain computation gives.
TEST_F(PmpsixTest, KeptFitsGiveWhatThePlainComputationGives) {
    // The last two differ in the 72-hour depth alone.
    const std::array<Column, 4> tables = {{{26.8f, 31.6f, 35.4f, 39.2f, 41.3f},
                                           {16.93f, 18.05f, 19.73f, 21.99f, 23.54f},
                                           {14.2f, 18.1f, 22.0f, 25.6f, 27.7f},
                                           {14.2f, 18.1f, 22.0f, 25.6f, 29.0f}}};
    const float areas[] = {10.0f,    25.0f,    50.0f,    100.0f,  175.0f,   300.0f,  450.0f,
                           700.0f,   1000.0f,  1500.0f,  2150.0f, 3000.0f,  4500.0f, 6500.0f,
                           10000.0f, 15000.0f, 25000.0f, 437.5f,  20000.0f, 3.0f};
    static_assert(4 * 18 > PmpFits::kKept, "the tables' distinct depths outnumber the kept fits");
    for (const std::size_t t : {0u, 1u, 2u, 3u, 0u}) {
        // Column j scaled by 1 - j/10: a table falling with area.
        for (int j = 1; j <= 7; ++j) {
            Column c = tables[t];
            for (float& d : c) d *= 1.0f - 0.1f * static_cast<float>(j);
            setColumn(j, c);
        }
        for (int round = 1; round <= 2; ++round) {
            for (const float a : areas) {
                const Increments plain = plainIncrements(rec.pmpcom, a);
                const Increments got = run(a);
                ASSERT_EQ(std::memcmp(got.data(), plain.data(), sizeof(Increments)), 0)
                    << "table " << t << ", area " << a << ", round " << round;
            }
        }
    }
}

TEST(PmpFitsTest, KeepsTheLatestFitsAndComparesDepthsBitForBit) {
    PmpFits fits;
    const auto depths = [](float first) { return PmpFits::Depths{first, 2, 3, 4, 5}; };
    const auto increments = [](float first) {
        PmpFits::Increments inc{};
        inc[0] = first;
        return inc;
    };
    EXPECT_EQ(fits.find(depths(1)), nullptr);
    for (int i = 1; i <= PmpFits::kKept + 2; ++i) {
        const float f = static_cast<float>(i);
        fits.keep(depths(f), increments(10 * f));
    }
    struct Case {
        float first;
        bool kept;
    };
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true},
                         Case{PmpFits::kKept + 2.0f, true}, Case{PmpFits::kKept + 3.0f, false}}) {
        const PmpFits::Increments* found = fits.find(depths(c.first));
        ASSERT_EQ(found != nullptr, c.kept) << c.first;
        if (found != nullptr) {
            EXPECT_EQ((*found)[0], 10 * c.first) << c.first;
        }
    }
    // 0 and -0 compare equal as numbers, but they are different depths.
    fits.keep(depths(0.0f), increments(7));
    EXPECT_NE(fits.find(depths(0.0f)), nullptr);
    EXPECT_EQ(fits.find(depths(-0.0f)), nullptr);
}

TEST(PmpFitsTest, KeepsShiftTermsByTheBitsOfTheShift) {
    PmpFits fits;
    const auto terms = [](float v) { return PmpFits::ShiftTerms{{v, v, v, v, v}, v, v}; };
    EXPECT_EQ(fits.findShift(0.25f), nullptr);
    fits.keepShift(0.25f, terms(1));
    fits.keepShift(0.0f, terms(9));
    ASSERT_NE(fits.findShift(0.25f), nullptr);
    EXPECT_EQ(fits.findShift(0.25f)->x, terms(1).x);
    for (const float other :
         {std::nextafter(0.25f, 1.0f), std::nextafter(0.25f, 0.0f), -0.0f, -0.25f}) {
        EXPECT_EQ(fits.findShift(other), nullptr) << other;
    }
    // However many shifts come, each one found is its own.
    for (int i = 0; i < 4 * PmpFits::kShiftPlaces; ++i) {
        const float s = -1.0f + 0.001f * static_cast<float>(i);
        fits.keepShift(s, terms(s));
    }
    for (int i = 0; i < 4 * PmpFits::kShiftPlaces; ++i) {
        const float s = -1.0f + 0.001f * static_cast<float>(i);
        if (const PmpFits::ShiftTerms* kept = fits.findShift(s)) {
            EXPECT_EQ(kept->x[0], s);
            EXPECT_EQ(kept->sxx, s);
        }
    }
}

}  // namespace
}  // namespace kavri
