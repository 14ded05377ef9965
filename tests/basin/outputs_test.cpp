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

// The tests compare the whole folder before and after a command: files() takes the snapshot and
// changedSince() names the differences. Whatever a command adds, loses or alters is therefore
// caught, not just the output it was given.
class OutputsTest : public BasinTest {
  protected:
    // A basin of a GeoJSON layer through cards and kavri to results.json.
    void SetUp() override {
        BasinTest::SetUp();
        writeCreekCards();
        // The basin's cards come first and the storm's after them, together the one deck that the
        // run below turns into results.json.
        write("deck.dat", text("basin.dat") + stormCards());
        const Outcome run = kavri("I=deck.dat O=report.txt P=punch.txt J=results.json");
        // A fatal failure in SetUp keeps the test's body from running, so no test goes on without
        // its results.json.
        ASSERT_EQ(run.status, 0) << run.err;
    }

    // Every file of the folder with its bytes.
    std::map<std::string, std::string> files() const {
        // The folder is listed in no fixed order; the map sorts by name, which keeps the text of a
        // failure the same from run to run.
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path("."))) {
            out[e.path().filename().string()] = text(e.path().filename().string());
        }
        return out;
    }
    // The names of the files added, lost or changed since `before`.
    std::string changedSince(const std::map<std::string, std::string>& before) const {
        // An empty result means the folder is byte for byte as before. Otherwise each name follows
        // a blank, as in " new.gpkg" for a file added or changed and " basin.dat (lost)" for one
        // gone.
        const std::map<std::string, std::string> now = files();
        std::string changed;
        for (const auto& [name, bytes] : now) {
            const auto was = before.find(name);
            if (was == before.end() || was->second != bytes) {
                changed += " " + name;
            }
        }
        // The loop above walks only the files there now, so a deleted one can be found only from
        // the earlier snapshot.
        for (const auto& [name, bytes] : before) {
            changed += now.count(name) == 0 ? " " + name + " (lost)" : "";
        }
        return changed;
    }
};

TEST_F(OutputsTest, AFullDiskLeavesEveryEarlierFileAsItWas) {
    ASSERT_EQ(basin("isohyets results.json -o storms.geojson").status, 0);
    const std::size_t size = text("storms.geojson").size();
    // The earlier file must be far larger than the limit used below, or the new one might fit and
    // the command succeed.
    ASSERT_GT(size, 100000u);
    // The snapshot is taken after storms.geojson is made, so that file counts as an earlier one.
    const std::map<std::string, std::string> before = files();
    // Files of at most 512 bytes: no output can be written whole.
    for (const std::string args :
         {"isohyets results.json -o storms.geojson --overwrite",
          "isohyets results.json -o new.gpkg", "cards creek.geojson -o basin.dat --points 90"}) {
        // The three commands cover replacing a GeoJSON file, making a new GeoPackage and replacing
        // the cards. The limit applies to the command run, so the test itself can still read the
        // files whole.
        const Outcome run = basinWithFileLimit(args, 1);
        EXPECT_EQ(run.status, 1) << args << "\n" << run.err;
        EXPECT_NE(run.err.find("cannot be written"), std::string::npos) << args << "\n" << run.err;
        // This also fails if a partial new.gpkg or a temporary file is left, since added names are
        // reported too.
        EXPECT_EQ(changedSince(before), "") << args;
    }
}

TEST_F(OutputsTest, AnExistingOutputIsReplacedOnlyWhenAsked) {
    // Neither text is a real layer. Without a flag the mere existence of the file must be the
    // reason given, and with --update the content of storms.gpkg is the reason.
    write("storms.geojson", "mine\n");
    write("storms.gpkg", "mine\n");
    const std::map<std::string, std::string> before = files();
    // The GeoJSON message is matched with its closing newline, so it must end at --overwrite and
    // not offer --update, which works only for a GeoPackage. Status 1 goes with the state of a
    // file, status 2 with options that cannot be used together or with that kind of output.
    const struct {
        std::string args;
        int status;
        std::string message;
    } refused[] = {
        {"isohyets results.json -o storms.geojson", 1,
         "storms.geojson: the file exists; --overwrite replaces it\n"},
        {"isohyets results.json -o storms.gpkg", 1,
         "storms.gpkg: the file exists; --overwrite replaces it, --update replaces only the "
         "layers isohyets, storm_centre, basin_outline and subbasins and keeps every other layer "
         "and "
         "table"},
        {"isohyets results.json -o storms.gpkg --update", 1,
         "storms.gpkg: cannot be updated: it is not a GeoPackage"},
        {"isohyets results.json -o storms.geojson --update", 2,
         "--update keeps the other layers of a GeoPackage"},
        {"isohyets results.json -o storms.gpkg --update --overwrite", 2,
         "--overwrite and --update exclude each other"},
    };
    for (const auto& c : refused) {
        const Outcome run = basin(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
        EXPECT_EQ(changedSince(before), "") << c.args;
    }
    // The refused commands left both files in place, so these runs meet the same files and differ
    // only in the flag.
    ASSERT_EQ(basin("isohyets results.json -o storms.geojson --overwrite").status, 0);
    EXPECT_NE(text("storms.geojson"), "mine\n");
    ASSERT_EQ(basin("isohyets results.json -o storms.gpkg --overwrite").status, 0);
    // Counting features opens the file as a layer, which the text written above could not pass.
    EXPECT_EQ(featureCount(path("storms.gpkg").string(), "isohyets"), 19);
    // --update makes a GeoPackage that is not there.
    ASSERT_EQ(basin("isohyets results.json -o fresh.gpkg --update").status, 0);
    EXPECT_EQ(featureCount(path("fresh.gpkg").string(), "storm_centre"), 1);
}

TEST_F(OutputsTest, AnUpdatedGeoPackageKeepsEveryOtherLayerAndTable) {
    // The user's project: a layer of watersheds and a table of notes.
    writeLayer("project.gpkg", "GPKG", 4326,
               {{"Creek", {wavyOutline(-98.5, 35.2, 400)}, {}},
                {"Other", {wavyOutline(-97.5, 35.2, 50)}, {}}});
    {
        GDALDataset* data =
            GDALDataset::Open(path("project.gpkg").c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE);
        ASSERT_NE(data, nullptr);
        // The type wkbNone makes a plain table without geometry, a different kind of content for
        // the update to keep than the watershed layer.
        OGRLayer* notes = data->CreateLayer("notes", nullptr, wkbNone, nullptr);
        OGRFieldDefn field("note", OFTString);
        ASSERT_EQ(notes->CreateField(&field), OGRERR_NONE);
        OGRFeature feature(notes->GetLayerDefn());
        feature.SetField("note", "surveyed 1990");
        ASSERT_EQ(notes->CreateFeature(&feature), OGRERR_NONE);
        // Closing writes out what is pending and lets go of the file, which has to happen before
        // the program opens it in its own process.
        GDALClose(data);
    }
    // The name is read from the file rather than assumed. It is copied into a string before the
    // close, because the text GetName returns belongs to the dataset.
    const std::string layer = [&] {
        GDALDataset* data = GDALDataset::Open(path("project.gpkg").c_str(), GDAL_OF_VECTOR);
        const std::string name = data->GetLayer(0)->GetName();
        GDALClose(data);
        return name;
    }();
    // The user's own style of the watersheds, in the table the layers' styles share.
    ASSERT_EQ(basin("isohyets results.json -o project.gpkg --update").status, 0);
    {
        GDALDataset* data =
            GDALDataset::Open(path("project.gpkg").c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE);
        ASSERT_NE(data, nullptr);
        // This table exists only because the update just before made it, so that run has to come
        // ahead of this block.
        OGRLayer* styles = data->GetLayerByName("layer_styles");
        ASSERT_NE(styles, nullptr);
        OGRFeature mine(styles->GetLayerDefn());
        // The row is tied to the watersheds by the table name, which is what sets it apart from
        // the program's own row for isohyets.
        mine.SetField("f_table_name", layer.c_str());
        mine.SetField("styleName", "mine");
        ASSERT_EQ(styles->CreateFeature(&mine), OGRERR_NONE);
        GDALClose(data);
    }
    for (int run = 0; run < 2; ++run) {
        const Outcome o = basin("isohyets results.json -o project.gpkg --update");
        ASSERT_EQ(o.status, 0) << o.err;
        // The layers written replaced, not added to, on the second run.
        EXPECT_EQ(featureCount(path("project.gpkg").string(), "isohyets"), 19) << run;
        EXPECT_EQ(featureCount(path("project.gpkg").string(), "basin_outline"), 1) << run;
        EXPECT_EQ(featureCount(path("project.gpkg").string(), layer), 2) << run;
        EXPECT_EQ(featureCount(path("project.gpkg").string(), "notes"), 1) << run;
        // One row is the program's style and one is the user's. Were the program's row added anew
        // each time, the count would be 3 and then 4; were the table rebuilt, the user's row would
        // be gone and the count 1.
        EXPECT_EQ(featureCount(path("project.gpkg").string(), "layer_styles"), 2) << run;
    }
    GDALDataset* data = GDALDataset::Open(path("project.gpkg").c_str(), GDAL_OF_VECTOR);
    ASSERT_NE(data, nullptr);
    std::unique_ptr<OGRFeature> note(data->GetLayerByName("notes")->GetNextFeature());
    ASSERT_TRUE(note);
    // The count above would not notice a row with its text lost, so the value itself is read back.
    EXPECT_STREQ(note->GetFieldAsString("note"), "surveyed 1990");
    GDALClose(data);
    // A full disk during an update leaves the project as it was.
    const std::map<std::string, std::string> before = files();
    const Outcome full = basinWithFileLimit("isohyets results.json -o project.gpkg --update", 1);
    EXPECT_EQ(full.status, 1) << full.err;
    EXPECT_EQ(changedSince(before), "");
}

TEST_F(OutputsTest, TheIsohyetsOpenAsBandsWithLabels) {
    ASSERT_EQ(basin("isohyets results.json -o storms.gpkg").status, 0);
    GDALDataset* data = GDALDataset::Open(path("storms.gpkg").c_str(), GDAL_OF_VECTOR);
    ASSERT_NE(data, nullptr);
    // Largest first, one of them the storm area.
    OGRLayer* isohyets = data->GetLayerByName("isohyets");
    // The start value is above any isohyet's area, so the first feature passes and each later one
    // is held against the one before it.
    double last = 1e300;
    int stormAreas = 0;
    int features = 0;
    while (OGRFeature* f = isohyets->GetNextFeature()) {
        std::unique_ptr<OGRFeature> feature(f);
        // The order matters for display: features are drawn in turn, and a large filled ellipse
        // drawn after a small one would cover it.
        EXPECT_LE(feature->GetFieldAsDouble("area_sq_mi"), last);
        last = feature->GetFieldAsDouble("area_sq_mi");
        stormAreas += feature->GetFieldAsInteger("storm_area");
        // The storm's own row is marked + in the results and must not become a feature beside I,
        // which has the same area.
        EXPECT_STRNE(feature->GetFieldAsString("label"), "+");
        ++features;
    }
    EXPECT_EQ(features, 19);
    EXPECT_EQ(stormAreas, 1);
    // The default style, as desktop GIS looks for it.
    OGRLayer* styles = data->GetLayerByName("layer_styles");
    ASSERT_NE(styles, nullptr);
    ASSERT_EQ(styles->GetFeatureCount(), 1);
    std::unique_ptr<OGRFeature> style(styles->GetNextFeature());
    EXPECT_STREQ(style->GetFieldAsString("f_table_name"), "isohyets");
    // The geometry column is compared with the layer's real one, not a fixed name, because a style
    // naming another column would not be matched to the layer.
    EXPECT_STREQ(style->GetFieldAsString("f_geometry_column"), isohyets->GetGeometryColumn());
    EXPECT_EQ(style->GetFieldAsInteger("useAsDefault"), 1);
    for (const char* field : {"styleQML", "styleSLD"}) {
        // The parser returns null for text that is not well formed and otherwise a tree that the
        // caller has to free.
        CPLXMLNode* xml = CPLParseXMLString(style->GetFieldAsString(field));
        EXPECT_NE(xml, nullptr) << field << " is not well-formed";
        CPLDestroyXMLNode(xml);
    }
    const std::string qml = style->GetFieldAsString("styleQML");
    // One category of each label, the storm's own ring among them, and labels.
    std::size_t categories = 0;
    for (std::size_t at = qml.find("<category "); at != std::string::npos;
         at = qml.find("<category ", at + 1)) {
        ++categories;
    }
    // That is 19 letters and the + of the storm's own ring. The style covers + even though no
    // feature of this file carries it.
    EXPECT_EQ(categories, 20u);
    EXPECT_NE(qml.find("<renderer-v2 type=\"categorizedSymbol\" attr=\"label\""),
              std::string::npos);
    EXPECT_NE(qml.find("<text-style fieldName=\"label\""), std::string::npos);
    const std::string sld = style->GetFieldAsString("styleSLD");
    // The elements are matched with no blanks between them, so a change in how the SLD is laid out
    // fails here even when its meaning is the same.
    EXPECT_NE(sld.find("<TextSymbolizer><Label><ogc:PropertyName>label"), std::string::npos);
    GDALClose(data);
}

}  // namespace
}  // namespace kavri::test
