/*
 * Runs programs in a scratch directory and turns what they leave behind into values a test can
 * compare: exit status, text, XML elements and picture statistics. Each test gets its own
 * temporary directory, and the deck runs and figure runs all go through one shell command builder
 * that captures both output streams. SVG text becomes a flat list of elements, which the counting
 * and searching helpers then scan. PNG files are decoded with cairo and reduced to a few numbers.
 */
#include "figures/figures_fixture.h"

#include <cairo.h>
#include <expat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace kavri::test {

namespace fs = std::filesystem;

namespace {

// Single quotes stop the shell from expanding anything inside. A quote in the text closes the
// string, adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// Elements stand in the order of their start tags. The open ones are kept as indexes, innermost
// last, because pointers would dangle when the vector grows.
struct XmlState {
    std::vector<XmlElement> elements;
    std::vector<std::size_t> open;
};

void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attrs) {
    auto* s = static_cast<XmlState*>(data);
    XmlElement e;
    e.name = name;
    // Expat passes names and values alternately, ended by a null pointer.
    for (int i = 0; attrs[i] != nullptr; i += 2) {
        e.attributes[attrs[i]] = attrs[i + 1];
    }
    s->open.push_back(s->elements.size());
    s->elements.push_back(std::move(e));
}

void XMLCALL endElement(void* data, const XML_Char*) {
    static_cast<XmlState*>(data)->open.pop_back();
}

void XMLCALL characters(void* data, const XML_Char* text, int length) {
    auto* s = static_cast<XmlState*>(data);
    // Expat may deliver one run of text in several pieces, hence the append. Text belongs to the
    // innermost open element: <a>x<b>y</b>z</a> gives a the text "xz" and b the text "y".
    if (!s->open.empty()) {
        s->elements[s->open.back()].text.append(text, static_cast<std::size_t>(length));
    }
}

}  // namespace

Outcome runIn(const fs::path& dir, const std::string& program,
              const std::vector<std::string>& args) {
    // The redirections take effect after the cd, so dir has to be an absolute path for the files
    // to be found again below. With exec the program replaces the shell, and a signal that ends it
    // shows in the wait status.
    std::string command = "cd " + quoted(dir.string()) + " && exec " + quoted(program);
    for (const std::string& a : args) {
        command += " " + quoted(a);
    }
    const fs::path out = dir / ".run-out";
    const fs::path err = dir / ".run-err";
    command += " > " + quoted(out.string()) + " 2> " + quoted(err.string()) + " < /dev/null";
    const int raw = std::system(command.c_str());
    Outcome r;
    // A signal is reported the way shells do it: signal 11 gives 139.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    r.out = readText(out);
    r.err = readText(err);
    // Removed once read, so that a listing of the directory shows only what the program wrote.
    fs::remove(out);
    fs::remove(err);
    return r;
}

fs::path figuresProgram() {
    return fs::path(KAVRI_BINARY_DIR) / "kavri-figures";
}

Outcome runExampleDeck(const fs::path& dir, const std::string& results) {
    return runDeck(dir, fs::path(KAVRI_SOURCE_DIR) / "examples" / "first.dat", results);
}

Outcome runDeck(const fs::path& dir, const fs::path& deck, const std::string& results) {
    const fs::path source(KAVRI_SOURCE_DIR);
    // The fixed name suits the I= argument below, and overwriting lets one test run several decks
    // in the same directory.
    fs::copy_file(deck, dir / "deck.dat", fs::copy_options::overwrite_existing);
    // Setting the variables through env confines them to this one run. The fixed epoch keeps the
    // clock out of the results.
    return runIn(dir, "env",
                 {"KAVRI_TABLES=" + (source / "data" / "KAVRIT.DAT").string(),
                  "SOURCE_DATE_EPOCH=668164023", (fs::path(KAVRI_BINARY_DIR) / "kavri").string(),
                  "I=deck.dat", "O=report.txt", "P=punch.txt", "R=storms.rbx", "J=" + results});
}

fs::path fixture(const std::string& name) {
    return fs::path(KAVRI_SOURCE_DIR) / "tests" / "figures" / "fixtures" / name;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The set puts the names in sorted order, since directory iteration promises none. A directory
// that cannot be read gives an empty list instead of an exception.
std::vector<std::string> listing(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        names.insert(e.path().filename().string());
    }
    return {names.begin(), names.end()};
}

// error is written only on failure, so the caller passes it in empty. After a failure the elements
// begun before the bad spot are still returned.
std::vector<XmlElement> parseXml(const std::string& text, std::string& error) {
    XmlState state;
    XML_Parser p = XML_ParserCreate("UTF-8");
    XML_SetUserData(p, &state);
    XML_SetElementHandler(p, startElement, endElement);
    XML_SetCharacterDataHandler(p, characters);
    // XML_TRUE marks this as the last piece, which makes an unclosed element an error.
    if (XML_Parse(p, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_ERROR) {
        error = std::string(XML_ErrorString(XML_GetErrorCode(p))) + " at line " +
                std::to_string(XML_GetCurrentLineNumber(p));
    }
    XML_ParserFree(p);
    return state.elements;
}

int countClass(const std::vector<XmlElement>& elements, const std::string& name,
               const std::string& cls) {
    return static_cast<int>(std::count_if(elements.begin(), elements.end(), [&](const auto& e) {
        const auto c = e.attributes.find("class");
        // The added spaces make this a whole-word match in a class list: "storm-area" is found in
        // "storm-area wide" but not in "storm-area-label".
        return e.name == name && c != e.attributes.end() &&
               (" " + c->second + " ").find(" " + cls + " ") != std::string::npos;
    }));
}

bool hasId(const std::vector<XmlElement>& elements, const std::string& id) {
    return std::any_of(elements.begin(), elements.end(), [&](const auto& e) {
        const auto i = e.attributes.find("id");
        return i != e.attributes.end() && i->second == id;
    });
}

std::string allText(const std::vector<XmlElement>& elements) {
    std::string out;
    for (const XmlElement& e : elements) {
        // The line break keeps a search from matching across two elements. An element's own text
        // comes before that of its children.
        out += e.text + "\n";
    }
    return out;
}

Picture decodePng(const fs::path& path) {
    Picture pic;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns an error surface, not null, so the status decides. The picture then
    // keeps its default values.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        pic.width = cairo_image_surface_get_width(s);
        pic.height = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        std::set<uint32_t> colours;
        long inked = 0;
        for (int y = 0; y < pic.height; ++y) {
            // Rows lie stride bytes apart, which can be more than the width in pixels needs.
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < pic.width; ++x) {
                // The top byte is alpha or unused, so only the colour takes part in the
                // comparisons.
                const uint32_t rgb = row[x] & 0xFFFFFF;
                inked += rgb != 0xFFFFFF;
                // The cap bounds the set, so a count of 1000 means 1000 or more.
                if (colours.size() < 1000) {
                    colours.insert(rgb);
                }
            }
        }
        pic.inked = static_cast<double>(inked) / std::max(1, pic.width * pic.height);
        pic.colours = static_cast<int>(colours.size());
    }
    cairo_surface_destroy(s);
    return pic;
}

long pixelsNear(const fs::path& path, uint32_t rgb, int tolerance) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // -1 tells an unreadable picture from one with no matching pixel, which gives 0.
    long n = -1;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        n = 0;
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < cairo_image_surface_get_height(s); ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
                bool near = true;
                for (int shift : {16, 8, 0}) {
                    const int got = static_cast<int>(row[x] >> shift & 0xFF);
                    const int want = static_cast<int>(rgb >> shift & 0xFF);
                    // Each channel has to be within the tolerance, limits included. With rgb
                    // 0x102030 and tolerance 2, 0x122032 counts and 0x132030 does not.
                    near = near && std::abs(got - want) <= tolerance;
                }
                n += near;
            }
        }
    }
    cairo_surface_destroy(s);
    return n;
}

// The small fixture with two warnings on its first basin and one on the run.
void writeWarnedResults(const fs::path& path) {
    nlohmann::json doc = nlohmann::json::parse(readText(fixture("small.results.json")));
    doc["decks"][0]["basins"][0]["warnings"] = {
        {{"line", 12},
         {"code", "ST"},
         {"field", 4},
         {"typed", "1       "},
         {"value", 10000000},
         {"kind", "not-right-justified"},
         {"message", "ST field 4 '1       ' is not right-justified: read as 10000000 <sic>"}},
        {{"line", nullptr},
         {"code", "SC"},
         {"field", nullptr},
         {"typed", ""},
         {"value", nullptr},
         {"kind", "storm-centre-carried"},
         {"message", "the storm centre is carried over from basin CREEK"}}};
    // An empty list, so the file covers a basin with the key present but nothing to warn of.
    doc["decks"][0]["basins"][1]["warnings"] = nlohmann::json::array();
    doc["run"]["warnings"] = {{{"line", 3},
                               {"code", ""},
                               {"field", nullptr},
                               {"typed", "** caf\xEF\xBF\xBD"},
                               {"value", nullptr},
                               {"kind", "card-value"},
                               {"message", "a comment card of the run"}}};
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // program reads it.
    std::ofstream(path) << doc.dump();
}

void FiguresTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "kavri-figures-XXXXXX").string();
    // mkdtemp replaces the X's in place, so dir_ takes the pattern only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
}

void FiguresTest::TearDown() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

PathBox pathBox(const XmlElement& path) {
    PathBox b;
    std::string d = path.attributes.at("d");
    // Handles paths made of M, L and Z with absolute coordinates separated by spaces. "M1 2L5 8Z"
    // becomes " 1 2 5 8 " and is read as the points (1, 2) and (5, 8). Reading stops at the first
    // thing that is not a number.
    std::replace_if(
        d.begin(), d.end(), [](char c) { return c == 'M' || c == 'L' || c == 'Z'; }, ' ');
    std::istringstream in(d);
    double x = 0, y = 0;
    while (in >> x >> y) {
        b.x0 = std::min(b.x0, x);
        b.x1 = std::max(b.x1, x);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y);
    }
    return b;
}

}  // namespace kavri::test
