// Format: parsing, construction and copying; writing and reading are in
// format_writer.cpp and format_reader.cpp.
#include "common/format.h"

#include <stdexcept>
#include <utility>

#include "common/format_parser.h"
#include "common/format_program.h"
#include "common/format_steps.h"

namespace kavri {

// Builds a format as an owned program, holding the parsed tree and the steps compiled from it,
// beside a copy of its text. Malformed text comes back from parse as a value, which constant turns
// into an exception. A copy gets a Program of its own, while a move hands the Program over and
// leaves the source with none.
std::variant<Format, FormatError> Format::parse(std::string_view text) {
    auto parsed = format_detail::parseProgram(text);
    if (auto* error = std::get_if<FormatError>(&parsed)) return std::move(*error);
    Format format;
    format.program_ = std::make_unique<Program>();
    format.program_->tree = std::move(std::get<format_detail::Program>(parsed));
    format.program_->steps = format_detail::compileSteps(format.program_->tree);
    format.text_ = std::string(text);
    return format;
}

Format Format::constant(std::string_view text) {
    auto parsed = parse(text);
    if (auto* error = std::get_if<FormatError>(&parsed)) {
        throw std::logic_error("bad format constant \"" + std::string(text) + "\": " +
                               error->message + " at column " + std::to_string(error->column));
    }
    return std::move(std::get<Format>(parsed));
}

bool Format::hasDataDescriptors() const {
    // A moved-from format has no program and answers false.
    return program_ && program_->tree.hasData;
}

// Defaulted here because the header only declares Program, and unique_ptr needs the complete type
// to delete it.
Format::Format() = default;
Format::~Format() = default;
Format::Format(Format&&) noexcept = default;
Format& Format::operator=(Format&&) noexcept = default;

Format::Format(const Format& other)
    : program_(other.program_ ? std::make_unique<Program>(*other.program_) : nullptr),
      text_(other.text_) {}

Format& Format::operator=(const Format& other) {
    if (this != &other) {
        // Copying first leaves this format unchanged if an allocation throws; the move after it
        // cannot throw.
        Format copy(other);
        *this = std::move(copy);
    }
    return *this;
}

}  // namespace kavri
