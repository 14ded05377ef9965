// The run's list of exporters: the punch cards, the database file and the
// results file in that order, each writing only what the basin's cards ask
// for (PU ON, a ZW card).
#include "export/exporter_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <typeinfo>

#include "common/text.h"
#include "export/database_exporter.h"
#include "export/punch_exporter.h"
#include "export/results_exporter.h"
#include "export_run.h"
#include "records/storm_interval.h"

namespace kavri::test {
namespace {

// Applied to a reference to a polymorphic class, typeid gives the type of the object itself, so
// the concrete exporter is compared. The pointer is dereferenced and must not be null.
const std::type_info& typeOf(const std::unique_ptr<Exporter>& exporter) {
    const Exporter& entry = *exporter;
    return typeid(entry);
}

class ExporterList : public ExportRun {
  protected:
    // A basin with a two-value hyetograph at 6 hours.
    BasinResults basin() {
        BasinResults r;
        r.BNAME = "   CREEK";
        r.temporal.distributed = true;
        r.temporal.interval = stormInterval(360.0f);
        // Set after the interval is assigned, since that assignment would overwrite it. It matches
        // the two HYET values below.
        r.temporal.interval.NORD = 2;
        r.temporal.DEPMUL = 1.0f;
        r.temporal.HYET(1) = 0.5f;
        r.temporal.HYET(2) = 1.25f;
        return r;
    }
};

TEST_F(ExporterList, HoldsTheOutputsInTheirOrder) {
    const kavri::ExporterList plain = builtExporters(lib, {});
    // An ASSERT, because the indexing below needs both entries to exist.
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(typeOf(plain[0]), typeid(PunchExporter));
    EXPECT_EQ(typeOf(plain[1]), typeid(DatabaseExporter));

    ExportSettings settings;
    settings.resultsPath = file("run.json");
    const kavri::ExporterList withResults = builtExporters(lib, settings);
    ASSERT_EQ(withResults.size(), 3u);
    EXPECT_EQ(typeOf(withResults[2]), typeid(ResultsExporter));
}

TEST_F(ExporterList, EachWritesWhatTheCardsAskFor) {
    ASSERT_EQ(ctx().units.open(ctx().cardio.IPUN, file("punch.txt"), OpenStatus::Unknown), 0);
    ctx().punopt.PUNFMT = fixedText("('PI',F6.3,9F8.3)", 72);
    struct Case {
        bool punon, zwseen;
    };
    // Neither output, punch alone, then database alone; the last case also shows that punching
    // stops once PUNON is false again.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        ctx().punopt.PUNON = c.punon;
        ctx().cardsn.ZWSEEN = c.zwseen;
        ctx().dbfile.ZWTEXT = fixedText("ZWB=CREEK", 80);
        // A fresh basin for each case, so cards or a stored mark from the case before cannot
        // satisfy the checks.
        BasinResults r = basin();
        for (const auto& exporter : builtExporters(lib, {})) exporter->hyetographMade(ctx(), r);
        // Two cards are one heading and one PI card: the format holds 1 + 9 = 10 values a card,
        // and the basin has two.
        EXPECT_EQ(r.punched.cards.size(), c.punon ? 2u : 0u) << c.punon << c.zwseen;
        EXPECT_EQ(r.database.asked, c.zwseen) << c.punon << c.zwseen;
        EXPECT_EQ(r.database.stored, c.zwseen) << c.punon << c.zwseen;
    }
    // Only the last case stores anything, so the file found below comes from it.
    closeDatabase();
    EXPECT_TRUE(std::filesystem::exists(databaseFile()));
}

}  // namespace
}  // namespace kavri::test
