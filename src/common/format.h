// Edit-descriptor formatting: a format text such as "(1X,F8.0,2X,12F8.2)" is
// parsed once into descriptors, then applied to typed values to produce
// records (output) or to records to fill typed items (input).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kavri {

// How blanks inside a numeric input field are read: ignored (BN) or, after
// the first non-blank character, read as zeros (BZ). An all-blank field is 0.
enum class BlankMode { Null, Zero };

// One output list item. Integers of any width are passed as int32_t; REAL is
// float; texts are fixed-length (their length is the string's size).
using OutValue = std::variant<int32_t, float, double, std::string, bool>;

// One input list item: where the value read goes. A text item keeps its
// declared length (the size of the string it points to).
using InItem = std::variant<int16_t*, int32_t*, float*, double*, std::string*, bool*>;

// A malformed format text.
struct FormatError {
    std::string message;  // what is wrong
    int column = 0;       // 1-based position in the format text
};

// Where input records come from. next() gives the next record without its
// line end, or returns false at end of file.
class RecordSource {
  public:
    virtual ~RecordSource() = default;
    virtual bool next(std::string& record) = 0;
};

// Where a formatted write puts its records, one at a time as each is made
// (without its line end; the text lasts until put returns).
class RecordSink {
  public:
    virtual ~RecordSink() = default;
    virtual void put(std::string_view record) = 0;
};

// Outcome of a formatted read.
struct ReadResult {
    enum class Status { Ok, EndOfFile, BadField };
    Status status = Status::Ok;
    int item = 0;         // 1-based list item that failed (BadField)
    std::string field;    // the text of the field that is not a number
    std::string message;  // explanation for a report
    bool ok() const { return status == Status::Ok; }
};

class Format {
  public:
    // Parses a format text, with or without its outer parentheses
    // ("(A2,78A1)" or "A2,78A1"). Returns the error for malformed text.
    static std::variant<Format, FormatError> parse(std::string_view text);

    // Parses a format text that is a constant of the program; a malformed
    // constant is a programming error and throws std::logic_error.
    static Format constant(std::string_view text);

    // Renders the values as records (lines without their line ends).
    // Reversion starts a new record when the descriptors are used up and
    // values remain. A value whose kind does not fit its descriptor is
    // rendered as asterisks over the field width.
    std::vector<std::string> write(std::span<const OutValue> values) const;
    std::vector<std::string> write(std::initializer_list<OutValue> values) const {
        return write(std::span<const OutValue>(values.begin(), values.size()));
    }

    // The same records given to the sink as each is made, with no storage
    // of its own for a record of up to 256 characters.
    void write(std::span<const OutValue> values, RecordSink& sink) const;
    void write(std::initializer_list<OutValue> values, RecordSink& sink) const {
        write(std::span<const OutValue>(values.begin(), values.size()), sink);
    }

    // Reads the items from records taken from the source; a record shorter
    // than the format reads as blank-padded. Reversion takes the next record.
    // An integer too large for its item saturates. A field that is not a
    // number, a real too large for its item, or an item whose type does not
    // suit its descriptor gives BadField and leaves that item and the later
    // ones unchanged. No first record, or the end of the file while items
    // remain, gives EndOfFile.
    ReadResult read(RecordSource& source, std::span<const InItem> items, BlankMode blanks) const;
    ReadResult read(RecordSource& source, std::initializer_list<InItem> items,
                    BlankMode blanks) const {
        return read(source, std::span<const InItem>(items.begin(), items.size()), blanks);
    }

    const std::string& text() const { return text_; }

    // False when the format has no I, F, E, D, A or L descriptor: it can
    // write its literals but consumes no value.
    bool hasDataDescriptors() const;

    Format(const Format&);
    Format(Format&&) noexcept;
    Format& operator=(const Format&);
    Format& operator=(Format&&) noexcept;
    ~Format();

  private:
    Format();
    struct Program;
    std::unique_ptr<Program> program_;
    std::string text_;
};

// Reads one REAL as the format "(Fw.d)" reads it from a record that holds
// `text` (blank-padded when shorter than w): the same value, and false
// where that read would give BadField (value is then unchanged).
bool readRealItem(std::string_view text, int width, int decimals, BlankMode blanks, float& value);

// Convenience: the records of formatted writes, kept in order.
class RecordList final : public RecordSink {
  public:
    void put(std::string_view record) override { records.emplace_back(record); }
    std::vector<std::string> records;
};
// Reads the usual REAL field at once: blanks, an optional sign and digits
// with an optional point running to the end of text, without blanks among
// them, so that the blank rule does not matter. The value "(Fw.d)" reads
// from text (w = its size); false, value unchanged, for any other field,
// which readRealItem then reads.
bool readPlainRealItem(std::string_view text, int decimals, float& value);

// Reads one integer as "(Iw)" reads the whole of text (w = its size) into
// an int64_t: false where that read would give BadField.
bool readIntegerItem(std::string_view text, BlankMode blanks, int64_t& value);

// Convenience: one record source over a fixed list of records (internal
// files, tests).
class StringRecords : public RecordSource {
  public:
    explicit StringRecords(std::vector<std::string> records) : records_(std::move(records)) {}
    bool next(std::string& record) override {
        if (pos_ >= records_.size()) return false;
        record = records_[pos_++];
        return true;
    }

  private:
    std::vector<std::string> records_;
    std::size_t pos_ = 0;
};

}  // namespace kavri
