// JSON text written straight into a string, value by value, without a tree:
// the results file's basins are written this way as each one ends. REALs
// are written as the shortest text that reads back as the same float (a
// whole number with ".0"), a value that is not finite as null; texts are
// escaped, and a byte sequence that is not valid UTF-8 is written as U+FFFD.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kavri {

// The texts of REALs written lately, by their bits, so that a value met
// again (the PMP tables of each basin, a hyetograph's runs) is not formatted
// again. Kept by whoever writes many documents' pieces.
class RealTexts {
  public:
    // The text of a finite value.
    std::string_view of(float value);

  private:
    static constexpr std::size_t kSlots = 1024;
    struct Slot {
        bool used = false;
        uint32_t bits = 0;
        uint8_t length = 0;
        std::array<char, 30> text{};
    };
    std::array<Slot, kSlots> slots_{};
};

class JsonWriter {
  public:
    // Writes into out, with the REALs' texts of texts.
    JsonWriter(std::string& out, RealTexts& texts) : out_(out), texts_(texts) {}

    // The key of the next value of the object being written.
    JsonWriter& key(std::string_view name);

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    void value(float number);
    void value(double number);
    void value(int64_t number);
    void value(int32_t number) { value(int64_t{number}); }
    void value(bool flag);
    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(const std::string& text) { value(std::string_view(text)); }
    void null();

    // An array of the values.
    template <typename T>
    void values(std::span<const T> list) {
        beginArray();
        for (const T& v : list) value(v);
        endArray();
    }
    template <typename T, std::size_t N>
    void values(const std::array<T, N>& list) {
        values(std::span<const T>(list));
    }

  private:
    static constexpr int kMostDepth = 32;

    void separate();
    void open(char bracket);
    void close(char bracket);

    std::string& out_;
    RealTexts& texts_;
    std::array<bool, kMostDepth> hasItem_{};  // per open container: a value written
    int depth_ = 0;
    bool afterKey_ = false;
};

// text with every byte sequence that is not valid UTF-8 as U+FFFD, escaped
// and quoted for JSON, appended to out.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace kavri
