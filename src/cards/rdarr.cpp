/*
 * Gathers one array from consecutive records, using the NXTCOD that each read refreshes to tell
 * whether the following record belongs to the group. The first record is read without a test of
 * its code, so the caller must have recognised it already.
 */
#include "cards/rdarr.h"

#include <algorithm>
#include <string>

#include "cards/card_record.h"
#include "cards/validation_messages.h"

namespace kavri {

void RDARR(ProgramContext& ctx, std::span<float> A, int16_t& N, int16_t MAXN, int16_t& NERR,
           const std::function<void()>& afterFirstHeading) {
    const CARDIO& io = ctx.cardio;
    const int capacity = std::clamp<int>(MAXN, 0, static_cast<int>(A.size()));
    const bool openCount = N <= 0;
    const int wanted = openCount ? capacity : std::min<int>(N, capacity);

    // One record's values into A from element `read` on.
    int read = 0;
    auto readRecord = [&](bool first) {
        const std::string& positions = readCardRecord(ctx);
        if (first && afterFirstHeading) afterFirstHeading();
        // With N = 13 the second record yields min(10, 3) = 3 values, and its other fields are not
        // converted.
        const int n = std::min(kCardFields, wanted - read);
        if (n > 0) cardFields(ctx, positions, A.subspan(static_cast<std::size_t>(read), n), NERR);
        read += std::max(n, 0);
    };

    readRecord(true);
    // A copy is needed, since later reads overwrite CURCOD.
    const std::string code = io.CURCOD;
    if (openCount) {
        while (io.NXTCOD == code) {
            if (read >= capacity) {
                readCardRecord(ctx);  // its values are dropped
                arrayDimensionError(ctx, MAXN, NERR);
                return;
            }
            readRecord(false);
        }
        // Trailing zeros are not counted but inner ones are: 5, 0, 7, 0 gives N = 3.
        int last = 0;
        for (int i = 0; i < read; ++i) {
            if (A[static_cast<std::size_t>(i)] != 0.0f) last = i + 1;
        }
        N = static_cast<int16_t>(last);
        return;
    }
    while (read < wanted && io.NXTCOD == code) readRecord(false);
    std::fill(A.begin() + read, A.begin() + wanted, 0.0f);
}

}  // namespace kavri
