// The JSON writer of the results file: texts escaped and made valid UTF-8
// (valid sequences kept, every other byte as U+FFFD), REALs as the JSON
// library writes a float, and commas where values follow each other.
#include "export/json_writer.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kavri {
namespace {

const std::string kFffd = "\xef\xbf\xbd";

TEST(JsonWriter, TextsAreEscapedAndValidUtf8) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"plain", "\"plain\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"tab\tnew\nline\x01", "\"tab\\tnew\\nline\\u0001\""},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\xa7",
         "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\xa7\""},
        {"caf\xe9", "\"caf" + kFffd + "\""},                    // a Latin-1 byte
        {"\xe9\xe9K", "\"" + kFffd + kFffd + "K\""},            // a lead byte without its trail
        {"\xc0\xaf", "\"" + kFffd + kFffd + "\""},              // an overlong form
        {"\xed\xa0\x80", "\"" + kFffd + kFffd + kFffd + "\""},  // a surrogate
        {"\xf4\x90\x80\x80", "\"" + kFffd + kFffd + kFffd + kFffd + "\""},  // above U+10FFFF
        {"end\xe2\x82", "\"end" + kFffd + kFffd + "\""},                    // cut short
    };
    for (const auto& c : cases) {
        std::string out;
        appendJsonString(out, c.text);
        EXPECT_EQ(out, c.written) << c.text;
        EXPECT_TRUE(nlohmann::json::accept(out)) << c.text;
    }
}

TEST(JsonWriter, ValuesAsTheJsonLibraryWritesThem) {
    std::string out;
    RealTexts texts;
    JsonWriter json(out, texts);
    json.beginObject();
    json.key("reals").beginArray();
    for (const float v : {26.0f, 0.1f, 23.897058f, -0.0f, 1e-5f, 1.5e7f, 3.0e38f}) json.value(v);
    json.value(std::numeric_limits<float>::quiet_NaN());
    json.endArray();
    json.key("int").value(int64_t{-4320});
    json.key("flag").value(true);
    json.key("none").null();
    json.key("empty").beginArray();
    json.endArray();
    json.key("degrees").value(-99.89794496774927);
    json.endObject();
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                         float>
        library = {26.0f, 0.1f, 23.897058f, -0.0f, 1e-5f, 1.5e7f, 3.0e38f, nullptr};
    EXPECT_EQ(out, "{\"reals\":" + library.dump() +
                       ",\"int\":-4320,\"flag\":true,\"none\":null,\"empty\":[],"
                       "\"degrees\":-99.89794496774927}");
}

// Values met again take their text from the writer's store of recent texts:
// many values, more than its slots and colliding in them, each written as
// the library writes it however often it comes back.
TEST(JsonWriter, RealsMetAgainAreWrittenTheSame) {
    using FloatJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                           std::uint64_t, float>;
    std::vector<float> values;
    uint32_t bits = 7u;
    for (int i = 0; i < 3000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        values.push_back(static_cast<float>(bits % 100000u) / 7.0f);
    }
    FloatJson library = FloatJson::array();
    std::string out;
    RealTexts texts;
    JsonWriter json(out, texts);
    json.beginArray();
    for (int round = 0; round < 3; ++round) {
        for (const float v : values) {
            json.value(v);
            library.push_back(v);
        }
    }
    json.endArray();
    EXPECT_EQ(out, library.dump());
}

}  // namespace
}  // namespace kavri
