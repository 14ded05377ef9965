/*
 * Takes the punch switch and format from a PU card into ctx.punopt, where a blank or refused
 * format leaves the earlier one standing.
 */
#include "cards/rdpu.h"

#include <string>

#include "cards/card_record.h"
#include "cards/punch_format.h"
#include "cards/validation_messages.h"
#include "common/text.h"

namespace kavri {

void RDPU(ProgramContext& ctx, int16_t& NERR) {
    const std::string& positions = readCardRecord(ctx);
    PUNOPT& pu = ctx.punopt;
    pu.PUNON = positions.substr(6, 2) == "ON";
    const std::string format = positions.substr(8, PUNOPT::FMTLEN);
    // Returning before the check keeps a blank format from raising ERROR 21.
    if (trimRight(format).empty()) return;
    if (isPunchFormat(format)) {
        pu.PUNFMT = format;
    } else {
        punchFormatError(ctx, NERR);
    }
}

}  // namespace kavri
