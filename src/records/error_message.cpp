/*
 * Message lines go to the report unit and wait in the input log until noteError files them under a
 * number, so writeMessage comes first.
 */
#include "records/error_message.h"

#include <string>
#include <vector>

#include "common/numeric.h"
#include "platform/unit_format.h"

namespace kavri {

void writeMessage(ProgramContext& ctx, const Format& format,
                  std::initializer_list<OutValue> values) {
    const std::vector<std::string> lines = format.write(values);
    writeRecords(ctx.units.at(ctx.cardio.IOUT), lines);
    ctx.inputLog.messageLines(lines);
}

void noteError(ProgramContext& ctx, int32_t number, int32_t card) {
    ctx.inputLog.counted(number, card);
}

void countError(ProgramContext& ctx, int32_t number, int32_t card, int16_t& NERR) {
    noteError(ctx, number, card);
    // Added in 32 bits: 32767 + 1 reaches clampInt16 as 32768.
    NERR = clampInt16(int32_t{NERR} + 1);
}

}  // namespace kavri
