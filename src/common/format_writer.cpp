// Format::write: renders list values into records.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/format.h"
#include "common/format_output_fields.h"
#include "common/format_program.h"
#include "common/format_steps.h"

namespace kavri {
namespace {

using format_detail::Node;
using format_detail::Op;
using format_detail::Step;
using format_detail::StepKind;

// Room for a line-printer line and more without the heap.
constexpr std::size_t kInlineLine = 256;

// The record being made: blanks wherever nothing was written yet.
class LineBuffer {
  public:
    LineBuffer() { inline_.fill(' '); }
    char* data() { return heap_.empty() ? inline_.data() : heap_.data(); }

    // At least `end` characters.
    void reserve(std::size_t end) {
        if (end > kInlineLine && end > heap_.size()) [[unlikely]]
            grow(end);
    }

    // Blanks again over the first `length` characters, for the next record.
    void clear(std::size_t length) { std::fill(data(), data() + length, ' '); }

  private:
    std::array<char, kInlineLine> inline_;
    std::string heap_;

    // Longer than the inline line: on the heap, by doubling.
    [[gnu::noinline]] void grow(std::size_t end) {
        if (heap_.empty()) heap_.assign(inline_.begin(), inline_.end());
        heap_.resize(std::max(end, 2 * heap_.size()), ' ');
    }
};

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

// Runs the steps of a format over the values, making records as it goes.
class OutputRun {
  public:
    OutputRun(std::span<const OutValue> values, RecordSink& sink) : values_(values), sink_(sink) {}

    // All passes: the whole format, then its reverted part while values
    // remain and that part consumes them.
    void run(const format_detail::Program& tree, const format_detail::Steps& program) {
        if (pass(program.steps, 0)) {
            while (tree.reversionHasData && next_ < values_.size()) {
                endRecord();
                if (!pass(program.steps, program.reversion)) break;
            }
        }
        endRecord();
    }

  private:
    std::span<const OutValue> values_;
    std::size_t next_ = 0;
    RecordSink& sink_;
    // The record is line_'s first length_ characters; the rest of line_ is
    // blanks, kept ready for the fields that extend the record.
    LineBuffer line_;
    std::size_t length_ = 0;
    std::size_t column_ = 0;  // 0-based position of the next character
    int scale_ = 0;
    bool plus_ = false;
    std::array<int, format_detail::kMaxLoops> left_{};  // runs left of each open loop

    // The steps from `from` on; false where a data descriptor or ':' finds no
    // value left, which ends the write.
    bool pass(const std::vector<Step>& steps, std::size_t from) {
        std::size_t loops = 0;
        const Step* const first = steps.data();
        const Step* const end = first + steps.size();
        const Step* step = first + std::min(from, steps.size());
        while (step != end) {
            switch (step->kind) {
                case StepKind::Fixed:
                case StepKind::Integer:
                case StepKind::Text:
                case StepKind::Data:
                    for (int k = 0; k < step->count; ++k) {
                        if (next_ >= values_.size()) return false;
                        data(*step, values_[next_++]);
                    }
                    break;
                case StepKind::Colon:
                    if (next_ >= values_.size()) return false;
                    break;
                case StepKind::Repeat:
                    left_[loops++] = step->count;
                    break;
                case StepKind::Again:
                    if (--left_[loops - 1] > 0) {
                        step = first + step->jump;
                        continue;
                    }
                    --loops;
                    break;
                default:
                    for (int k = 0; k < step->count; ++k) control(step->node);
                    break;
            }
            ++step;
        }
        return true;
    }

    void data(const Step& step, const OutValue& value) {
        const Node& node = step.node;
        if (step.kind == StepKind::Fixed) {
            // Straight into the record where the fast route applies; past
            // the record's end the line holds blanks already.
            const auto w = static_cast<std::size_t>(node.width);
            const bool blank = column_ >= length_;
            if (const auto* f = std::get_if<float>(&value)) {
                if (format_detail::fixedInPlace(*f, node.digits, scale_, plus_, field(w).data(), w,
                                                blank))
                    return;
                column_ -= w;
            } else if (const auto* r = std::get_if<double>(&value)) {
                if (format_detail::fixedInPlace(*r, node.digits, scale_, plus_, field(w).data(), w,
                                                blank))
                    return;
                column_ -= w;
            }
        } else if (step.kind == StepKind::Integer) {
            if (const auto* i = std::get_if<int32_t>(&value)) {
                format_detail::integerInto(*i, node.digits, plus_,
                                           field(static_cast<std::size_t>(node.width)));
                return;
            }
        } else if (step.kind == StepKind::Text && node.width > 0) {
            if (const auto* s = std::get_if<std::string>(&value)) {
                text(*s, field(static_cast<std::size_t>(node.width)));
                return;
            }
        }
        put(slowField(node, value));
    }

    void control(const Node& node) {
        if (movePosition(node, column_)) return;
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
    }

    // The next w characters of the record, for a field written in place.
    std::span<char> field(std::size_t w) {
        const std::size_t start = column_;
        reserve(start + w);
        column_ = start + w;
        return {line_.data() + start, w};
    }

    // Aw: the leftmost w characters of a longer text, a shorter one
    // right-justified.
    static void text(const std::string& s, std::span<char> out) {
        const std::size_t w = out.size();
        if (s.size() >= w) {
            std::copy_n(s.begin(), w, out.begin());
            return;
        }
        const std::size_t blanks = w - s.size();
        std::fill_n(out.begin(), blanks, ' ');
        std::copy(s.begin(), s.end(), out.begin() + static_cast<std::ptrdiff_t>(blanks));
    }

    // Writes at the current position; positioning alone adds no characters,
    // so blanks appear only before text that follows them.
    void put(const std::string& text) {
        std::copy(text.begin(), text.end(), field(text.size()).begin());
    }

    // The record holds at least `end` characters (blanks where nothing was
    // written yet).
    void reserve(std::size_t end) {
        line_.reserve(end);
        length_ = std::max(length_, end);
    }

    void endRecord() {
        sink_.put(std::string_view(line_.data(), length_));
        line_.clear(length_);
        length_ = 0;
        column_ = 0;
    }

    std::string slowField(const Node& node, const OutValue& value) const {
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
                    return format_detail::exponentField(*r, {.width = node.width,
                                                             .decimals = node.digits,
                                                             .exponentDigits = node.exponentDigits,
                                                             .letter = node.exponentLetter,
                                                             .scale = scale_,
                                                             .plus = plus_});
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

void Format::write(std::span<const OutValue> values, RecordSink& sink) const {
    OutputRun run(values, sink);
    if (program_) {
        run.run(program_->tree, program_->steps);
    } else {
        run.run({}, {});
    }
}

std::vector<std::string> Format::write(std::span<const OutValue> values) const {
    RecordList list;
    write(values, list);
    return std::move(list.records);
}

}  // namespace kavri
