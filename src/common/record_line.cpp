#include "common/record_line.h"

#include <stdexcept>
#include <string>

#include "common/format_output_fields.h"

namespace kavri {

void RecordLine::tooLong() {
    throw std::length_error("record line longer than its capacity");
}

void RecordLine::exact(float value, char* at, std::size_t w, int d) {
    const std::string field =
        format_detail::fixedField(static_cast<double>(value), static_cast<int>(w), d, 0, false);
    std::copy_n(field.begin(), std::min(field.size(), w), at);
}

}  // namespace kavri
