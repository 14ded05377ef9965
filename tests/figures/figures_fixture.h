// What the tests of kavri-figures share: a fresh temporary directory, a
// program run there with its exit status and output, a parsed SVG, a
// decoded PNG.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kavri::test {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program with the arguments in the directory.
Outcome runIn(const std::filesystem::path& dir, const std::string& program,
              const std::vector<std::string>& args);

std::filesystem::path figuresProgram();
// build/kavri on examples/first.dat in the directory, with the shipped
// tables and a fixed clock, writing the results file of that name.
Outcome runExampleDeck(const std::filesystem::path& dir, const std::string& results);
// The same for another deck, copied into the directory as deck.dat.
Outcome runDeck(const std::filesystem::path& dir, const std::filesystem::path& deck,
                const std::string& results);
std::filesystem::path fixture(const std::string& name);
// The fixture small.results.json with two warnings on its first basin and
// one on the run, as the results file keeps them, written to the path.
void writeWarnedResults(const std::filesystem::path& path);
std::string readText(const std::filesystem::path& path);
// The files of a directory, names only, sorted.
std::vector<std::string> listing(const std::filesystem::path& dir);

struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;  // the character data directly inside it
};

// Every element in document order; `error` is empty when the text is
// well-formed XML.
std::vector<XmlElement> parseXml(const std::string& text, std::string& error);

// How many elements of the name carry the class among theirs.
int countClass(const std::vector<XmlElement>& elements, const std::string& name,
               const std::string& cls);
bool hasId(const std::vector<XmlElement>& elements, const std::string& id);
// The character data of every element, a line each.
std::string allText(const std::vector<XmlElement>& elements);

// The bounding box of an SVG path's points (M x y L x y ... Z).
struct PathBox {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    bool holds(double x, double y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
};
PathBox pathBox(const XmlElement& path);

struct Picture {
    int width = 0;
    int height = 0;
    double inked = 0;  // the share of pixels that are not white
    int colours = 0;   // distinct colours, up to 1000
};

// Decodes the PNG with cairo; width 0 when it cannot.
Picture decodePng(const std::filesystem::path& path);
// How many pixels of the PNG are within `tolerance` of the colour
// 0xRRGGBB in each of red, green and blue; -1 when it cannot be decoded.
long pixelsNear(const std::filesystem::path& path, uint32_t rgb, int tolerance);

class FiguresTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path dir_;
};

}  // namespace kavri::test
