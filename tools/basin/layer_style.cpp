/*
 * Builds the isohyets layer's look twice, as QML and as SLD, and stores both in one row of a
 * GeoPackage's layer_styles table. The two builders walk the same labels and take their band
 * colours from the same ramp, so the two styles agree band by band; the storm's own row follows
 * the lettered ones. The storing function finds or creates the table, removes the rows of the
 * layers being replaced, and then adds the new row. A GDAL call that reports failure there ends in
 * a BasinError that begins with the path.
 */
#include "basin/layer_style.h"

#include <ogrsf_frmts.h>

#include <cstdio>
#include <string>
#include <vector>

#include "basin/errors.h"
#include "basin/gdal_session.h"

namespace kavri::basin {

namespace {

// The lettered isohyets, smallest (deepest) first, then the storm's own row.
const char* const kLabels[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J",
                               "K", "L", "M", "N", "O", "P", "Q", "R", "S"};
// Must equal the number of entries in kLabels, since the loops index that array up to here. The
// same number serves as the symbol index of the storm's row, the first one after the letters.
constexpr int kLettered = 19;

// A blue from dark (A, the deepest) to pale (S), as "r,g,b".
std::vector<int> bandColour(int k) {
    // Runs from 0 at A to 1 at S, and each channel is mixed in that proportion. For J (k = 9) it
    // is 0.5, which gives 115,142,177.
    const double t = static_cast<double>(k) / (kLettered - 1);
    const int from[] = {8, 48, 107};
    const int to[] = {222, 235, 247};
    std::vector<int> rgb;
    for (int c = 0; c < 3; ++c) {
        // The cast cuts off the fraction, so adding a half rounds to the nearest whole number;
        // this works because no channel is negative.
        rgb.push_back(static_cast<int>(from[c] + t * (to[c] - from[c]) + 0.5));
    }
    return rgb;
}

std::string rgbText(const std::vector<int>& rgb) {
    return std::to_string(rgb[0]) + "," + std::to_string(rgb[1]) + "," + std::to_string(rgb[2]);
}

std::string hexText(const std::vector<int>& rgb) {
    // Room for the hash, six hex digits and the closing null, which is enough while each channel
    // stays within 0 to 255.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
    return text;
}

// One QGIS fill symbol. Its name is the index by which a category refers to it, so the caller must
// use the same number in both places. Colours are "r,g,b,a" text, the width is in millimetres, and
// all of it goes into the XML as given, without escaping.
std::string qmlFill(int index, const std::string& fill, const std::string& outline,
                    const std::string& width, const std::string& style) {
    return "      <symbol type=\"fill\" name=\"" + std::to_string(index) +
           "\" alpha=\"1\" clip_to_extent=\"1\" force_rhr=\"0\">\n"
           "        <layer class=\"SimpleFill\" pass=\"0\" enabled=\"1\" locked=\"0\">\n"
           "          <Option type=\"Map\">\n"
           "            <Option name=\"color\" value=\"" +
           fill +
           "\" type=\"QString\"/>\n"
           "            <Option name=\"outline_color\" value=\"" +
           outline +
           "\" type=\"QString\"/>\n"
           "            <Option name=\"outline_style\" value=\"solid\" type=\"QString\"/>\n"
           "            <Option name=\"outline_width\" value=\"" +
           width +
           "\" type=\"QString\"/>\n"
           "            <Option name=\"outline_width_unit\" value=\"MM\" type=\"QString\"/>\n"
           "            <Option name=\"style\" value=\"" +
           style +
           "\" type=\"QString\"/>\n"
           "          </Option>\n"
           "        </layer>\n"
           "      </symbol>\n";
}

// One SLD rule, which applies to the features whose label field equals `label`. An empty `fill`
// leaves the Fill element out, and a polygon symbolizer without one draws only its stroke. The
// texts are not escaped, so a label must contain no XML markup characters.
std::string sldRule(const std::string& label, const std::string& fill, const std::string& stroke,
                    const std::string& width) {
    return "        <Rule>\n"
           "          <Name>" +
           label +
           "</Name>\n"
           "          <ogc:Filter><ogc:PropertyIsEqualTo><ogc:PropertyName>label</ogc:PropertyName>"
           "<ogc:Literal>" +
           label +
           "</ogc:Literal></ogc:PropertyIsEqualTo></ogc:Filter>\n"
           "          <PolygonSymbolizer>\n" +
           (fill.empty() ? std::string()
                         : "            <Fill><CssParameter name=\"fill\">" + fill +
                               "</CssParameter></Fill>\n") +
           "            <Stroke><CssParameter name=\"stroke\">" + stroke +
           "</CssParameter><CssParameter name=\"stroke-width\">" + width +
           "</CssParameter></Stroke>\n"
           "          </PolygonSymbolizer>\n"
           "        </Rule>\n";
}

// The SLD writes this same red in hex as #d7191c, so a change here needs one there too.
constexpr const char* kStormAreaOutline = "215,25,28";

}  // namespace

std::string isohyetsQml() {
    std::string categories;
    std::string symbols;
    // Category and symbol are written in the same pass with the same k, which keeps each letter
    // tied to its own colour.
    for (int k = 0; k < kLettered; ++k) {
        categories += "      <category value=\"" + std::string(kLabels[k]) + "\" symbol=\"" +
                      std::to_string(k) + "\" label=\"" + kLabels[k] + "\" render=\"true\"/>\n";
        symbols += qmlFill(k, rgbText(bandColour(k)) + ",255", "35,35,35,255", "0.26", "solid");
    }
    categories += "      <category value=\"+\" symbol=\"" + std::to_string(kLettered) +
                  "\" label=\"storm area\" render=\"true\"/>\n";
    // The transparent colour and the style "no" leave the inside empty, so the bands under the
    // storm's ring stay visible. The index matches the category just above.
    symbols += qmlFill(kLettered, "0,0,0,0", std::string(kStormAreaOutline) + ",255", "0.8", "no");
    // The renderer goes by the layer's label field and sorts by area_sq_mi in descending order;
    // both fields must exist under these names. Without the sorting a large band could be drawn
    // over the smaller ones inside it.
    return "<!DOCTYPE qgis PUBLIC 'http://mrcc.com/qgis.dtd' 'SYSTEM'>\n"
           "<qgis version=\"3.22.0\" styleCategories=\"Symbology|Labeling\">\n"
           "  <renderer-v2 type=\"categorizedSymbol\" attr=\"label\" symbollevels=\"0\" "
           "enableorderby=\"1\" forceraster=\"0\">\n"
           "    <categories>\n" +
           categories +
           "    </categories>\n"
           "    <symbols>\n" +
           symbols +
           "    </symbols>\n"
           "    <orderby>\n"
           "      <orderByClause asc=\"0\" nullsFirst=\"0\">\"area_sq_mi\"</orderByClause>\n"
           "    </orderby>\n"
           "  </renderer-v2>\n"
           "  <labeling type=\"simple\">\n"
           "    <settings calloutType=\"simple\">\n"
           "      <text-style fieldName=\"label\" isExpression=\"0\" fontSize=\"9\" "
           "fontSizeUnit=\"Point\" textColor=\"0,0,0,255\" textOpacity=\"1\">\n"
           "        <text-buffer bufferDraw=\"1\" bufferSize=\"0.8\" bufferSizeUnits=\"MM\" "
           "bufferColor=\"255,255,255,255\" bufferOpacity=\"1\"/>\n"
           "      </text-style>\n"
           "      <placement placement=\"2\" dist=\"0\" priority=\"5\"/>\n"
           "      <rendering obstacle=\"0\" drawLabels=\"1\" labelPerPart=\"0\"/>\n"
           "    </settings>\n"
           "  </labeling>\n"
           "</qgis>\n";
}

// Unlike the QML, this style carries no sorting by area, so which band ends up on top depends on
// the order in which the features are drawn. The last rule has no filter and therefore labels the
// features of all the other rules.
std::string isohyetsSld() {
    std::string rules;
    for (int k = 0; k < kLettered; ++k) {
        rules += sldRule(kLabels[k], hexText(bandColour(k)), "#232323", "0.5");
    }
    // Same label and red as the storm category of the QML, with no fill.
    rules += sldRule("+", "", "#d7191c", "2");
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<StyledLayerDescriptor version=\"1.0.0\" xmlns=\"http://www.opengis.net/sld\" "
           "xmlns:ogc=\"http://www.opengis.net/ogc\">\n"
           "  <NamedLayer>\n"
           "    <Name>isohyets</Name>\n"
           "    <UserStyle>\n"
           "      <Name>isohyets</Name>\n"
           "      <FeatureTypeStyle>\n" +
           rules +
           "        <Rule>\n"
           "          <Name>labels</Name>\n"
           "          <TextSymbolizer><Label><ogc:PropertyName>label</ogc:PropertyName></Label>"
           "</TextSymbolizer>\n"
           "        </Rule>\n"
           "      </FeatureTypeStyle>\n"
           "    </UserStyle>\n"
           "  </NamedLayer>\n"
           "</StyledLayerDescriptor>\n";
}

// The new row is added without looking for an earlier one, so a caller that writes the isohyets
// layer again has to name "isohyets" in `replaced`; otherwise the table ends up with two default
// styles for it.
void storeIsohyetsStyle(GDALDataset& data, const std::string& path,
                        const std::vector<std::string>& replaced) {
    // Always throws, so the code after a failed check can rely on the call having succeeded. The
    // reason is fetched when this runs, hence directly after the failing GDAL call.
    const auto fail = [&]() { throw BasinError(path + ": cannot be written" + withGdalReason()); };
    OGRLayer* styles = data.GetLayerByName("layer_styles");
    if (styles == nullptr) {
        // Names the table's key column id; the null pointer ends the option list. The table has no
        // geometry, hence wkbNone.
        const char* const options[] = {"FID=id", nullptr};
        styles = data.CreateLayer("layer_styles", nullptr, wkbNone, const_cast<char**>(options));
        if (styles == nullptr) {
            fail();
        }
        // The column names are the ones QGIS looks up. A width of 0 sets no limit, which the two
        // style texts need because they run to many lines.
        const struct {
            const char* name;
            OGRFieldType type;
            OGRFieldSubType subtype;
            int width;
        } fields[] = {{"f_table_catalog", OFTString, OFSTNone, 256},
                      {"f_table_schema", OFTString, OFSTNone, 256},
                      {"f_table_name", OFTString, OFSTNone, 256},
                      {"f_geometry_column", OFTString, OFSTNone, 256},
                      {"styleName", OFTString, OFSTNone, 30},
                      {"styleQML", OFTString, OFSTNone, 0},
                      {"styleSLD", OFTString, OFSTNone, 0},
                      {"useAsDefault", OFTInteger, OFSTBoolean, 0},
                      {"description", OFTString, OFSTNone, 0},
                      {"owner", OFTString, OFSTNone, 30},
                      {"ui", OFTString, OFSTNone, 30},
                      {"update_time", OFTDateTime, OFSTNone, 0}};
        for (const auto& f : fields) {
            OGRFieldDefn defn(f.name, f.type);
            defn.SetSubType(f.subtype);
            defn.SetWidth(f.width);
            if (styles->CreateField(&defn) != OGRERR_NONE) {
                fail();
            }
        }
    } else {
        // The rows of the layers written anew go; those of others stay.
        std::vector<GIntBig> gone;
        // The ids are collected first and deleted after the loop, so the table does not change
        // while it is being read.
        styles->ResetReading();
        while (OGRFeature* f = styles->GetNextFeature()) {
            const std::string table = f->GetFieldAsString("f_table_name");
            for (const std::string& r : replaced) {
                if (table == r) {
                    gone.push_back(f->GetFID());
                }
            }
            // GetNextFeature hands the feature over to the caller, so each one is released here,
            // whether its row goes or stays.
            OGRFeature::DestroyFeature(f);
        }
        for (const GIntBig fid : gone) {
            if (styles->DeleteFeature(fid) != OGRERR_NONE) {
                fail();
            }
        }
    }
    // Made from the table's own definition, so the fields are found by name, also in a table that
    // was already there. The update_time field is left unset.
    OGRFeature row(styles->GetLayerDefn());
    row.SetField("f_table_catalog", "");
    row.SetField("f_table_schema", "");
    row.SetField("f_table_name", "isohyets");
    // Must be the name of the geometry column in the isohyets layer, as the style is looked up by
    // table and column together.
    row.SetField("f_geometry_column", "geom");
    row.SetField("styleName", "isohyets");
    row.SetField("styleQML", isohyetsQml().c_str());
    row.SetField("styleSLD", isohyetsSld().c_str());
    // Marks the style as the one to apply when the layer is opened.
    row.SetField("useAsDefault", 1);
    row.SetField("description", "isohyets as bands, the deepest darkest, with their labels");
    row.SetField("owner", "");
    row.SetField("ui", "");
    if (styles->CreateFeature(&row) != OGRERR_NONE) {
        fail();
    }
}

}  // namespace kavri::basin
