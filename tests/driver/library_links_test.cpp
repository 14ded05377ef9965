// The date routines and the database library's messages follow the run's
// clock and units once the run has started, and let go of them at shutdown.
#include "driver/library_links.h"

#include <gtest/gtest.h>

#include <string>

#include "dates/date_text_out.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "run_files.h"

namespace kavri {
namespace {

TEST(LibraryLinks, DatesAndLibraryMessagesUseTheRun) {
    LibraryState lib;
    test::RunFiles run;
    run.openDeckAndReport({});
    {
        const LibraryLinksGuard guard(lib);
        connectLibraries(lib, run.ctx());
        std::string date(9, ' ');
        CURDTX(lib.clock, date);
        EXPECT_EQ(date, "05 MAR 91");  // the run's fixed clock, not the machine's
        writeReport(lib, " A LIBRARY LINE");
    }
    const auto lines = run.report();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], " A LIBRARY LINE");

    // After the guard: back to the machine's clock.
    std::string date(9, ' ');
    CURDTX(lib.clock, date);
    EXPECT_NE(date, "05 MAR 91");
}

}  // namespace
}  // namespace kavri
