// Format::read: fills list items from the fields of records.
#include <algorithm>
#include <limits>
#include <span>
#include <string>
#include <variant>

#include "common/format.h"
#include "common/format_input_fields.h"
#include "common/format_program.h"
#include "common/format_walker.h"

namespace kavri {
namespace {

using format_detail::FieldStatus;
using format_detail::Node;
using format_detail::Op;

// The clamp runs in int64_t before the cast, so a value outside the item's range becomes the
// nearest limit and is no error: 40000 read into an int16_t stores 32767, and -40000 stores
// -32768.
template <class Int>
void storeSaturated(int64_t value, Int& item) {
    item = static_cast<Int>(std::clamp<int64_t>(value, std::numeric_limits<Int>::min(),
                                                std::numeric_limits<Int>::max()));
}

// Only called with a failed status; Ok would fall to the default and give an empty text.
const char* describe(FieldStatus status) {
    switch (status) {
        case FieldStatus::NotNumber:
            return "field is not a number";
        case FieldStatus::OutOfRange:
            return "number out of range";
        case FieldStatus::NotLogical:
            return "field is not a logical value";
        default:
            return "";
    }
}

// The handler that runProgram drives. start() must succeed before the walk, since it loads the
// first record, and finish() comes last because it moves the result out. The blank mode and scale
// factor stay in force across records and reversion; only the column starts afresh.
class InputHandler {
  public:
    InputHandler(RecordSource& source, std::span<const InItem> items, BlankMode blanks)
        : source_(source), items_(items), blanks_(blanks) {}

    // The statement reads at least one record, even for an empty list.
    bool start() {
        if (source_.next(record_)) return true;
        result_.status = ReadResult::Status::EndOfFile;
        result_.item = 1;
        result_.message = "end of file";
        return false;
    }

    bool hasItem() const { return next_ < items_.size(); }

    bool data(const Node& node) {
        // In range because runNodes asks hasItem() before each call.
        const InItem& item = items_[next_];
        int width = node.width;
        // A without a width takes as many characters as the target string holds now, so an empty
        // string reads none. A null pointer or an item of another type gets width 0 here and is
        // turned down by the checks below.
        if (node.op == Op::Text && width == 0) {
            const auto* const* text = std::get_if<std::string*>(&item);
            width = text && *text
                        ? static_cast<int>(std::min<std::size_t>((*text)->size(), 1000000))
                        : 0;
        }
        // Taken before the item is checked, so that every failure below can report the field's
        // text.
        const std::string field = take(width);
        // Must precede store(), which dereferences the pointer without a test of its own.
        if (!hasStorage(item)) {
            fail(field, "item has no storage");
            return false;
        }
        if (!matches(node, item)) {
            fail(field, "item type does not suit the edit descriptor");
            return false;
        }
        const FieldStatus status = store(node, field, item);
        if (status != FieldStatus::Ok) {
            fail(field, describe(status));
            return false;
        }
        // Moves on only after a success, so next_ + 1 in fail() is the 1-based number of the item
        // that failed.
        ++next_;
        return true;
    }

    bool control(const Node& node) {
        // The column may pass the record's end here; take() then yields blanks. T5, for example,
        // sets column_ to 4.
        if (movePosition(node, column_)) return true;
        switch (node.op) {
            case Op::Slash:
                return nextRecord();
            case Op::Scale:
                // Replaces the earlier factor rather than adding to it, and applies to later real
                // fields until another kP.
                scale_ = node.width;
                break;
            case Op::BlankNull:
                blanks_ = BlankMode::Null;
                break;
            case Op::BlankZero:
                blanks_ = BlankMode::Zero;
                break;
            case Op::Literal:  // read past it, as past nX
                // The record's characters are not compared with the literal: 'ABC' just moves the
                // column by 3.
                column_ += node.literal.size();
                break;
            default:  // S, SP, SS act on output only
                break;
        }
        return true;
    }

    // A slash or reversion: the next record. At the end of the file that is
    // an error only while items remain.
    bool nextRecord() {
        if (source_.next(record_)) {
            column_ = 0;
            return true;
        }
        // Without waiting items the result stays untouched and the false return merely ends the
        // walk.
        if (hasItem()) {
            result_.status = ReadResult::Status::EndOfFile;
            result_.item = static_cast<int>(next_) + 1;
            result_.message = "end of file";
        }
        return false;
    }

    ReadResult finish() {
        // Items can be left when the reverted part of the format holds no data descriptor, as with
        // two items and (I5,(1X)), or when there is no program. An earlier error is kept, since
        // only a good result is replaced.
        if (result_.ok() && hasItem()) fail("", "no edit descriptor for the item");
        return std::move(result_);
    }

  private:
    RecordSource& source_;
    std::span<const InItem> items_;
    BlankMode blanks_;
    std::size_t next_ = 0;
    std::string record_;
    std::size_t column_ = 0;
    int scale_ = 0;
    ReadResult result_;

    void fail(const std::string& field, const char* message) {
        result_.status = ReadResult::Status::BadField;
        result_.item = static_cast<int>(next_) + 1;
        result_.field = field;
        result_.message = message;
    }

    // The next `width` characters; a short record reads as blank-padded.
    std::string take(int width) {
        std::string field(static_cast<std::size_t>(width), ' ');
        // Also keeps the unsigned subtraction below from wrapping when the column lies past the
        // end. Width 5 at column 0 of the record "12" gives "12" and three blanks.
        if (column_ < record_.size()) {
            const std::size_t n = std::min(field.size(), record_.size() - column_);
            std::copy_n(record_.begin() + static_cast<std::ptrdiff_t>(column_), n, field.begin());
        }
        // Advances by the full width even past the record's end, so the fields that follow read as
        // blanks too.
        column_ += field.size();
        return field;
    }

    static bool hasStorage(const InItem& item) {
        return std::visit([](auto* p) { return p != nullptr; }, item);
    }

    static bool matches(const Node& node, const InItem& item) {
        switch (node.op) {
            case Op::Integer:
                return std::holds_alternative<int16_t*>(item) ||
                       std::holds_alternative<int32_t*>(item);
            case Op::Fixed:
            case Op::Exponent:
                return std::holds_alternative<float*>(item) ||
                       std::holds_alternative<double*>(item);
            case Op::Logical:
                return std::holds_alternative<bool*>(item);
            // Text is the one data descriptor left, and it accepts strings only, never a numeric
            // item.
            default:
                return std::holds_alternative<std::string*>(item);
        }
    }

    // The item's type matches the descriptor and its pointer is not null.
    FieldStatus store(const Node& node, const std::string& field, const InItem& item) const {
        switch (node.op) {
            case Op::Integer: {
                // Read into a local first, so a field that fails leaves the item unchanged and a
                // large value can be saturated to the item's type.
                int64_t value = 0;
                const FieldStatus status = format_detail::readIntegerField(field, blanks_, value);
                if (status != FieldStatus::Ok) return status;
                if (auto* const* p16 = std::get_if<int16_t*>(&item)) {
                    storeSaturated(value, **p16);
                } else {
                    storeSaturated(value, *std::get<int32_t*>(item));
                }
                return FieldStatus::Ok;
            }
            case Op::Fixed:
            case Op::Exponent:
                if (auto* const* f = std::get_if<float*>(&item)) {
                    return format_detail::readRealField(field, blanks_, node.digits, scale_, **f);
                }
                return format_detail::readRealField(field, blanks_, node.digits, scale_,
                                                    *std::get<double*>(item));
            case Op::Logical:
                return format_detail::readLogicalField(field, *std::get<bool*>(item));
            default:
                format_detail::readTextField(field, *std::get<std::string*>(item));
                return FieldStatus::Ok;
        }
    }
};

}  // namespace

ReadResult Format::read(RecordSource& source, std::span<const InItem> items,
                        BlankMode blanks) const {
    InputHandler handler(source, items, blanks);
    // One record is consumed before the program is looked at, so this holds for an empty list and
    // a missing program as well.
    if (!handler.start()) return handler.finish();
    if (program_) format_detail::runProgram(program_->tree, handler);
    return handler.finish();
}

// Reads one real with no scale factor from the first `width` characters of the text; a negative
// width counts as 0. A shorter text is padded, so its missing columns reach the field reader as
// blanks and follow the blank mode.
bool readRealItem(std::string_view text, int width, int decimals, BlankMode blanks, float& value) {
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    // A working copy, so that value changes only on success.
    float read = value;
    FieldStatus status = FieldStatus::Ok;
    if (text.size() >= w) {
        status = format_detail::readRealField(text.substr(0, w), blanks, decimals, 0, read);
    } else {
        std::string field(text);
        field.resize(w, ' ');
        status = format_detail::readRealField(field, blanks, decimals, 0, read);
    }
    if (status != FieldStatus::Ok) return false;
    value = read;
    return true;
}

// Takes the whole text as the field, without cutting or padding, and does not saturate: the caller
// gets the full int64_t.
bool readIntegerItem(std::string_view text, BlankMode blanks, int64_t& value) {
    int64_t read = 0;
    if (format_detail::readIntegerField(text, blanks, read) != FieldStatus::Ok) return false;
    value = read;
    return true;
}

}  // namespace kavri
