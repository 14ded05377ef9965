/*
 * Runs a basin pass by looking one card ahead: each scratch record carries its own code and the
 * code of the card after it, so NXTCOD tells what comes next before it is read. The loop tests
 * NXTCOD first, then reads a record and acts on CURCOD. RDDECK must have rewound the scratch file
 * and set NXTCOD before the first pass of a deck.
 */
#include "driver/interim_calls.h"

#include "common/numeric.h"
#include "common/text.h"
#include "platform/unit_format.h"

namespace kavri {

void readBasinPassCards(ProgramContext& ctx, bool& DECKND, int16_t& /*NERR*/) {
    static const Format heading = Format::constant("(I5,2A2)");
    static const Format text = Format::constant("(I5,2A2,A80)");
    static const Format idLine = Format::constant("(25X,A80)");
    CARDIO& io = ctx.cardio;
    ctx.cardsn.HPSEEN = false;
    ctx.cardsn.ZWSEEN = false;
    bool basinSeen = false;
    for (;;) {
        if (io.NXTCOD == "ZZ") {
            DECKND = true;
            return;
        }
        const bool basin = io.NXTCOD == "BN";
        // Returning before the read leaves this BN record on the scratch file and NXTCOD at BN, so
        // the next call starts with it.
        if (basin && basinSeen) return;
        std::string positions(80, ' ');
        const ReadResult r =
            readFormatted(ctx.units, io.ISCR, basin || io.NXTCOD == "ID" ? text : heading,
                          {&io.ICARD, &io.NXTCOD, &io.CURCOD, &positions});
        if (!r.ok()) {  // no ZZ record: the deck ends here
            DECKND = true;
            return;
        }
        if (io.CURCOD == "BN") {
            basinSeen = true;
            ctx.basin.BNAME = positions.substr(0, 8);
            ctx.basin.NBND = 0;
            ctx.cardsn.BASEEN = false;
            ctx.cardsn.SISEEN = false;
        } else if (io.CURCOD == "ID") {
            writeFormatted(ctx.units, io.IOUT, idLine, {positions});
            io.LINES = clampInt16(int32_t{io.LINES} + 1);
        } else if (io.CURCOD == "GO") {
            // The loop top is not reached again after GO, so a ZZ card that follows has to be
            // noticed here.
            if (io.NXTCOD == "ZZ") DECKND = true;
            return;
        }
    }
}

}  // namespace kavri
