// Format::write: renders list values into records.
#include <algorithm>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "common/format.h"
#include "common/format_output_fields.h"
#include "common/format_program.h"
#include "common/format_walker.h"

namespace kavri {
namespace {

using format_detail::Node;
using format_detail::Op;

constexpr std::size_t kLineReserve = 136;

// Storage size of a value, the width of A without a width for a non-text.
int storageSize(const OutValue& value) {
    return std::holds_alternative<double>(value) ? 8 : 4;
}

// A floating-point value for F, E and D, if the value is one.
const double* realOf(const OutValue& value, double& holder) {
    if (const auto* f = std::get_if<float>(&value)) {
        holder = static_cast<double>(*f);  // exact: every float is a double
        return &holder;
    }
    return std::get_if<double>(&value);
}

class OutputHandler {
  public:
    explicit OutputHandler(std::span<const OutValue> values) : values_(values) {}

    bool hasItem() const { return next_ < values_.size(); }

    bool data(const Node& node) {
        const OutValue& value = values_[next_++];
        double real = 0.0;
        if (node.op == Op::Fixed && node.width > 0) {
            if (const double* r = realOf(value, real)) {
                // Straight into the record where the fast route applies.
                const auto w = static_cast<std::size_t>(node.width);
                const std::size_t start = column_;
                reserve(start + w);
                const std::span<char> out(line_.data() + start, w);
                if (format_detail::fastFixedField(*r, node.digits, scale_, plus_, out)) {
                    column_ = start + w;
                    return true;
                }
            }
        }
        put(field(node, value));
        return true;
    }

    bool control(const Node& node) {
        if (movePosition(node, column_)) return true;
        switch (node.op) {
            case Op::Slash:
                endRecord();
                break;
            case Op::Scale:
                scale_ = node.width;
                break;
            case Op::SignDefault:
                plus_ = false;
                break;
            case Op::SignPlus:
                plus_ = true;
                break;
            case Op::Literal:
                put(node.literal);
                break;
            default:  // BN and BZ act on input only
                break;
        }
        return true;
    }

    bool nextRecord() {
        endRecord();
        return true;
    }

    std::vector<std::string> finish() {
        endRecord();
        return std::move(records_);
    }

  private:
    std::span<const OutValue> values_;
    std::size_t next_ = 0;
    std::vector<std::string> records_;
    // The record is line_'s first length_ characters; the rest of line_ is
    // blanks, kept ready for the fields that extend the record.
    std::string line_;
    std::size_t length_ = 0;
    std::size_t column_ = 0;  // 0-based position of the next character
    int scale_ = 0;
    bool plus_ = false;

    // Writes at the current position; positioning alone adds no characters,
    // so blanks appear only before text that follows them.
    void put(const std::string& text) {
        const std::size_t end = column_ + text.size();
        reserve(end);
        std::copy(text.begin(), text.end(), line_.begin() + static_cast<std::ptrdiff_t>(column_));
        column_ = end;
    }

    // The record holds at least `end` characters (blanks where nothing was
    // written yet).
    void reserve(std::size_t end) {
        if (end > line_.size()) {
            // Room for a line-printer line at once, then by doubling.
            line_.resize(std::max({end, 2 * line_.size(), kLineReserve}), ' ');
        }
        length_ = std::max(length_, end);
    }

    void endRecord() {
        line_.resize(length_);
        records_.push_back(std::move(line_));
        line_.clear();
        length_ = 0;
        column_ = 0;
    }

    std::string field(const Node& node, const OutValue& value) const {
        double real = 0.0;
        switch (node.op) {
            case Op::Integer:
                if (const auto* i = std::get_if<int32_t>(&value)) {
                    return format_detail::integerField(*i, node.width, node.digits, plus_);
                }
                break;
            case Op::Fixed:
                if (const double* r = realOf(value, real)) {
                    return format_detail::fixedField(*r, node.width, node.digits, scale_, plus_);
                }
                break;
            case Op::Exponent:
                if (const double* r = realOf(value, real)) {
                    return format_detail::exponentField(*r, node.width, node.digits,
                                                        node.exponentDigits, node.exponentLetter,
                                                        scale_, plus_);
                }
                break;
            case Op::Logical:
                if (const auto* b = std::get_if<bool>(&value)) {
                    return format_detail::logicalField(*b, node.width);
                }
                break;
            default:  // Text
                if (const auto* s = std::get_if<std::string>(&value)) {
                    return node.width == 0 ? *s : format_detail::textField(*s, node.width);
                }
                return format_detail::asterisks(node.width == 0 ? storageSize(value) : node.width);
        }
        return format_detail::asterisks(node.width);  // a value of another kind
    }
};

}  // namespace

std::vector<std::string> Format::write(std::span<const OutValue> values) const {
    OutputHandler handler(values);
    if (program_) format_detail::runProgram(program_->tree, handler);
    return handler.finish();
}

}  // namespace kavri
