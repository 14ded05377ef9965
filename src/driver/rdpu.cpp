/*
 * Sets the punch options from one card, switching punching off for anything but ON.
 */
#include "driver/rdpu.h"

#include <string>

#include "common/text.h"
#include "driver/card_record.h"
#include "driver/punch_format.h"
#include "driver/validation_messages.h"

namespace kavri {

void RDPU(ProgramContext& ctx, int16_t& NERR) {
    const std::string positions = readCardRecord(ctx);
    PUNOPT& pu = ctx.punopt;
    pu.PUNON = positions.substr(6, 2) == "ON";
    const std::string format = positions.substr(8, PUNOPT::FMTLEN);
    // A blank format field leaves PUNFMT as it was and is not an error.
    if (trimRight(format).empty()) return;
    if (isPunchFormat(format)) {
        pu.PUNFMT = format;
    } else {
        punchFormatError(ctx, NERR);
    }
}

}  // namespace kavri
