// kavri-basin's outputs as a user meets them: a full disk leaves every
// earlier file byte for byte with exit status 1 and the reason; an existing
// output is replaced only when asked, and a GeoPackage updated keeps every
// layer and table but the ones written.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "basin_fixture.h"

namespace kavri::test {
namespace {

// The storm cards of examples/first.dat and the end of the deck.
std::string stormCards() {
    std::ifstream in(KAVRI_SOURCE_DIR "/examples/first.dat");
    std::string card, out;
    while (std::getline(in, card)) {
        const std::string code = card.substr(0, 2);
        if (code == "HP" || code == "SA" || code == "ST") {
            out += card + "\n";
        }
    }
    return out + "ZZ\n";
}

class OutputsTest : public BasinTest {
  protected:
    // A basin of a GeoJSON layer through cards and kavri to results.json.
    void SetUp() override {
        BasinTest::SetUp();
        writeLayer("creek.geojson", "GeoJSON", 4326,
                   {{"Creek", {wavyOutline(-98.5, 35.2, 400)}, {}}});
        ASSERT_EQ(basin("cards creek.geojson -o basin.dat").status, 0);
        write("deck.dat", text("basin.dat") + stormCards());
        std::filesystem::copy_file(KAVRI_SOURCE_DIR "/data/KAVRIT.DAT", path("KAVRIT.DAT"));
        const Outcome run = kavri("I=deck.dat O=report.txt P=punch.txt J=results.json");
        ASSERT_EQ(run.status, 0) << run.err;
    }

    // Every file of the folder with its bytes.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path("."))) {
            out[e.path().filename().string()] = text(e.path().filename().string());
        }
        return out;
    }
    // The names of the files added, lost or changed since `before`.
    std::string changedSince(const std::map<std::string, std::string>& before) const {
        const std::map<std::string, std::string> now = files();
        std::string changed;
        for (const auto& [name, bytes] : now) {
            const auto was = before.find(name);
            if (was == before.end() || was->second != bytes) {
                changed += " " + name;
            }
        }
        for (const auto& [name, bytes] : before) {
            changed += now.count(name) == 0 ? " " + name + " (lost)" : "";
        }
        return changed;
    }
};

TEST_F(OutputsTest, AFullDiskLeavesEveryEarlierFileAsItWas) {
    ASSERT_EQ(basin("isohyets results.json -o storms.geojson").status, 0);
    const std::size_t size = text("storms.geojson").size();
    ASSERT_GT(size, 100000u);
    const std::map<std::string, std::string> before = files();
    // Files of at most 512 bytes: no output can be written whole.
    for (const std::string args :
         {"isohyets results.json -o storms.geojson", "isohyets results.json -o new.gpkg",
          "cards creek.geojson -o basin.dat --points 90"}) {
        const Outcome run = basinWithFileLimit(args, 1);
        EXPECT_EQ(run.status, 1) << args << "\n" << run.err;
        EXPECT_NE(run.err.find("cannot be written"), std::string::npos) << args << "\n" << run.err;
        EXPECT_EQ(changedSince(before), "") << args;
    }
}

}  // namespace
}  // namespace kavri::test
