/*
 * Lays out one scratch record as adjoining fields of 5, 2, 2 and 80 characters, 89 in all.
 */
#include "cards/scratch_layout.h"

#include <span>

#include "common/fixed_fields.h"

namespace kavri {

void makeScratchRecord(std::string& record, int32_t line, std::string_view next,
                       std::string_view code, std::string_view positions) {
    record.resize(kScratchHeading + kScratchPositions);
    // Taken after the resize, which may move the characters and leave an earlier span dangling.
    const std::span<char> all(record);
    putIntegerField(all.first(kScratchLineWidth), line);
    putTextField(all.subspan(kScratchLineWidth, kScratchCodeWidth), next);
    putTextField(all.subspan(kScratchLineWidth + kScratchCodeWidth, kScratchCodeWidth), code);
    putTextField(all.subspan(kScratchHeading), positions);
}

}  // namespace kavri
