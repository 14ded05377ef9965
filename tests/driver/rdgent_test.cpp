/*
 * Checks the table loader against a synthetic file whose values encode their own positions,
 * against the shipped tables by their shape, and against missing, short and damaged files by the
 * text of the error. openInternalFiles must run before RDGENT, which reads the opened file and
 * fills gentab in the run's context. Tables 1 to 4 land in GTAB and table 5 in GTAB5.
 */
#include "driver/rdgent.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "driver/internal_files.h"
#include "platform/io_error.h"
#include "run_files.h"

namespace kavri {
namespace {

// A table file whose value for isohyet i, storm area k of table m is
// m * 10000 + k * 100 + i, each row written as 10 and 9 fields of 8 columns.
std::vector<std::string> codedTables() {
    std::vector<std::string> lines;
    for (int m = 1; m <= 5; ++m) {
        // A heading and 33 pairs of lines make 67 lines a table, 335 for the five.
        lines.push_back("TABLE " + std::to_string(m));
        for (int k = 1; k <= 33; ++k) {
            std::string first, second;
            for (int i = 1; i <= 19; ++i) {
                char field[16];
                // Table 2, area 3, isohyet 4 gives 20304. Both i and k stay below 100, so no two
                // cells share a value and a swapped index shows up.
                std::snprintf(field, sizeof field, "%8d", m * 10000 + k * 100 + i);
                (i <= 10 ? first : second) += field;
            }
            lines.push_back(first);
            lines.push_back(second);
        }
    }
    return lines;
}

void writeLines(const std::string& path, const std::vector<std::string>& lines) {
    // The stream closes on return, so the file is complete before a caller opens it.
    std::ofstream out(path, std::ios::binary);
    for (const auto& l : lines) out << l << "\n";
}

TEST(Rdgent, FillsEveryTableRowAndIsohyet) {
    test::RunFiles run;
    const auto lines = codedTables();
    ASSERT_EQ(lines.size(), 335u);
    writeLines(run.file("tables.dat"), lines);
    openInternalFiles(run.ctx(), run.file("tables.dat"));
    RDGENT(run.ctx());
    const GENTAB& g = run.ctx().gentab;
    for (int k = 1; k <= 33; ++k) {
        for (int i = 1; i <= 19; ++i) {
            for (int m = 1; m <= 4; ++m) {
                // Exact comparison works because the values are whole numbers up to 53319, which a
                // float holds without rounding.
                ASSERT_EQ(g.GTAB(i, k, m), static_cast<float>(m * 10000 + k * 100 + i));
            }
            ASSERT_EQ(g.GTAB5(i, k), static_cast<float>(50000 + k * 100 + i));
        }
    }
}

TEST(Rdgent, ShippedIllustrativeTablesBehaveLikePatternTables) {
    test::RunFiles run;
    run.copyTables();
    openInternalFiles(run.ctx(), run.file("KAVRIT.DAT"));
    RDGENT(run.ctx());
    const GENTAB& g = run.ctx().gentab;
    const ISOHYT& iso = run.ctx().isohyt;
    for (int m = 1; m <= 4; ++m) {
        for (int k = 1; k <= 33; ++k) {
            const float storm = g.STAREA(k);
            for (int i = 1; i <= 19; ++i) {
                const float area = iso.ISOARE(i);
                const float p = g.GTAB(i, k, m);
                // For a storm area of 1000, isohyets up to 100 must lie above 100 and those from
                // 15000 up must be zero; between these limits only the equality and ordering
                // checks apply.
                if (area * 10.0f <= storm) {
                    EXPECT_GT(p, 100.0f);
                }
                if (area >= storm * 15.0f) {
                    EXPECT_EQ(p, 0.0f);
                }
                if (area == storm) {
                    EXPECT_NEAR(p, 100.0f, 0.05f);
                }
                if (i > 1) {
                    EXPECT_LE(p, g.GTAB(i - 1, k, m));  // falls with isohyet size
                }
            }
        }
        if (m > 1) {  // later tables are flatter
            EXPECT_LT(g.GTAB(1, 33, m), g.GTAB(1, 33, m - 1));
            EXPECT_GT(g.GTAB(18, 33, m), g.GTAB(18, 33, m - 1));
        }
    }
    for (int k = 1; k <= 33; ++k) {
        for (int i = 1; i <= 19; ++i) {
            EXPECT_GE(g.GTAB5(i, k), 0.0f);
            EXPECT_LE(g.GTAB5(i, k), 0.16f);
            if (i > 1) {
                EXPECT_LE(g.GTAB5(i, k), g.GTAB5(i - 1, k));
            }
        }
    }
}

// The message of the stop the call ends the run with.
template <typename F>
std::string stopMessage(F call) {
    try {
        call();
    } catch (const IoRuntimeError& e) {
        EXPECT_NE(e.exitStatus(), 0);
        return e.what();
    }
    // Reached only when nothing was thrown; the empty text then makes the caller's searches fail
    // as well.
    ADD_FAILURE() << "the run did not stop";
    return "";
}

TEST(Rdgent, MissingOrDamagedTableFileStopsTheRun) {
    test::RunFiles run;
    const std::string missing =
        stopMessage([&] { openInternalFiles(run.ctx(), run.file("KAVRIT.DAT")); });
    EXPECT_NE(missing.find("KAVRIT.DAT"), std::string::npos) << missing;
    EXPECT_NE(missing.find("No such file"), std::string::npos) << missing;

    auto lines = codedTables();
    lines.resize(100);
    writeLines(run.file("short.dat"), lines);
    run.ctx().units.close(run.ctx().cardio.ISCR);
    openInternalFiles(run.ctx(), run.file("short.dat"));
    const std::string shortFile = stopMessage([&] { RDGENT(run.ctx()); });
    EXPECT_NE(shortFile.find("short.dat"), std::string::npos) << shortFile;
    EXPECT_NE(shortFile.find("LINE 101"), std::string::npos) << shortFile;
    EXPECT_NE(shortFile.find("ends early"), std::string::npos) << shortFile;

    lines = codedTables();
    lines[5].replace(16, 8, "   12X.5");  // line 6, field 3
    writeLines(run.file("bad.dat"), lines);
    openInternalFiles(run.ctx(), run.file("bad.dat"));
    const std::string bad = stopMessage([&] { RDGENT(run.ctx()); });
    EXPECT_NE(bad.find("LINE 6"), std::string::npos) << bad;
    EXPECT_NE(bad.find("12X.5"), std::string::npos) << bad;
}

}  // namespace
}  // namespace kavri
