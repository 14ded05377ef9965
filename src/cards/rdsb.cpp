/*
 * Builds the basin's subbasin list from its cards and tests the outlines at the end of the pass.
 * RDSB adds an entry and notes its index in the SubbasinPass, RDSXY fills the outline of that
 * entry, and checkSubbasins looks at the point counts. The list lives in ctx and outlasts the
 * pass, so each pass needs a fresh SubbasinPass.
 */
#include "cards/rdsb.h"

#include <string>

#include "cards/card_record.h"
#include "cards/rdarr.h"
#include "cards/validation_messages.h"

namespace kavri {

namespace {

constexpr int kMinimumPoints = 3;

}  // namespace

void clearSubbasins(ProgramContext& ctx) {
    ctx.subbas.list.clear();
    ctx.subbas.BNDECK = true;
}

void RDSB(ProgramContext& ctx, SubbasinPass& pass, int16_t& NERR) {
    SUBBAS& sub = ctx.subbas;
    const std::string& positions = readCardRecord(ctx);
    // Reset before the refusals below, so that the outline of a refused SB card cannot land in the
    // previous subbasin.
    pass.sxSeen = false;
    pass.sySeen = false;
    pass.current = -1;
    pass.ignored = true;
    if (!sub.BNDECK) {
        subbasinWithoutBasinError(ctx, NERR);
        return;
    }
    if (!pass.started) {
        pass.started = true;
        sub.list.clear();
        pass.firstOfPass = 0;
    }
    if (static_cast<int>(sub.list.size()) >= SUBBAS::MAXSUB) {
        tooManySubbasinsError(ctx, SUBBAS::MAXSUB, NERR);
        return;
    }
    // With the size test above, this keeps emplace_back from moving the entries already in the
    // list.
    if (sub.list.capacity() < static_cast<std::size_t>(SUBBAS::MAXSUB))
        sub.list.reserve(SUBBAS::MAXSUB);
    Subbasin& s = sub.list.emplace_back();
    s.SNAME = positions.substr(0, 8);
    s.card = ctx.cardio.ICARD;
    pass.current = static_cast<int>(sub.list.size()) - 1;
    pass.ignored = false;
}

void RDSXY(ProgramContext& ctx, bool x, SubbasinPass& pass, int16_t& NERR) {
    std::function<void()> afterHeading;
    Array1<float, BASIN::MAXBND> dropped;
    Subbasin* s = nullptr;
    if (pass.current >= 0) {
        s = &ctx.subbas.list[static_cast<std::size_t>(pass.current)];
        bool& seen = x ? pass.sxSeen : pass.sySeen;
        if (seen) afterHeading = [&] { repeatedOutlineError(ctx, NERR); };
        seen = true;
    } else if (!pass.ignored) {
        // After a refused SB card ignored is true, so its outline goes to dropped without an ERROR
        // 28 as well.
        afterHeading = [&] { outlineWithoutSubbasinError(ctx, NERR); };
    }
    Array1<float, BASIN::MAXBND>& A = s == nullptr ? dropped : (x ? s->SX : s->SY);
    int16_t N = 0;
    RDARR(ctx, A.values(), N, BASIN::MAXBND, NERR, afterHeading);
    if (s == nullptr) return;
    // As NBND: the larger count, a group refused as too long (ERROR 19)
    // adding nothing.
    int16_t& count = x ? s->NSX : s->NSY;
    if (N > count) count = N;
}

void checkSubbasins(ProgramContext& ctx, const SubbasinPass& pass, int16_t& NERR) {
    // Without an SB card the list may still hold an earlier pass's subbasins, which are not tested
    // again.
    if (!pass.started) return;
    const std::vector<Subbasin>& list = ctx.subbas.list;
    for (std::size_t i = static_cast<std::size_t>(pass.firstOfPass); i < list.size(); ++i) {
        const Subbasin& s = list[i];
        if (s.points() < kMinimumPoints) subbasinOutlineError(ctx, s, NERR);
    }
}

}  // namespace kavri
