/*
 * Works out the parts the database write would use from the clock, file, basin name and interval
 * in ctx, and reports at most one refusal, so those must be set first.
 */
#include "cards/zw_card_check.h"

#include "cards/validation_messages.h"
#include "records/date_clock_of.h"
#include "records/zw_check.h"

namespace kavri {

void checkZwCard(ProgramContext& ctx, int16_t card, int16_t& NERR) {
    const auto refusal = refusedZwParts(dateClockOf(ctx.clock),
                                        nextZwParts(ctx.dbfile, ctx.basin.BNAME), ctx.timdst.TINT);
    if (!refusal) return;
    if (refusal->what == ZwRefusal::What::StartDate) {
        zwStartDateError(ctx, card, refusal->value, NERR);
    } else {
        zwPathnameError(ctx, card, refusal->length, NERR);
    }
}

}  // namespace kavri
