#include "cards/scratch_layout.h"

#include "common/fixed_fields.h"

namespace kavri {

void makeScratchRecord(std::string& record, int32_t line, std::string_view next,
                       std::string_view code, std::string_view positions) {
    record.clear();
    appendIntegerField(record, line, static_cast<int>(kScratchLineWidth));
    appendTextField(record, next, kScratchCodeWidth);
    appendTextField(record, code, kScratchCodeWidth);
    appendTextField(record, positions, kScratchPositions);
}

}  // namespace kavri
