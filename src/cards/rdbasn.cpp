/*
 * Reads the cards of one basin pass into the context. RDBASN looks up NXTCOD, the code of the card
 * not yet read, and actOnCard picks the action for it. That action has to consume the record,
 * because reading is what moves NXTCOD on; otherwise the loop would meet the same card again. The
 * pass ends at GO, at ZZ or before a second BN, and checkPass then makes the checks that need the
 * whole pass. NXTCOD must be set before the first call, and PassState starts afresh with each one.
 */
#include "cards/rdbasn.h"

#include <algorithm>
#include <array>
#include <string>

#include "cards/card_codes.h"
#include "cards/card_record.h"
#include "cards/card_warnings.h"
#include "cards/rdarr.h"
#include "cards/rdhp.h"
#include "cards/rdpl.h"
#include "cards/rdpu.h"
#include "cards/rdsb.h"
#include "cards/rdsd.h"
#include "cards/rdsi.h"
#include "cards/rdst.h"
#include "cards/validation_messages.h"
#include "cards/zw_card_check.h"
#include "common/numeric.h"
#include "common/text.h"
#include "platform/unit_format.h"
#include "records/zw_parts.h"

namespace kavri {

namespace {

// What one pass has seen so far.
struct PassState {
    // Tells the BN card of this pass from the one that begins the next.
    bool bnSeen = false;
    bool bxSeen = false;
    bool bySeen = false;
    int hpCards = 0;     // HP cards read
    int16_t zwCard = 0;  // card number of the pass's ZW card
    SubbasinPass subbasins;
};

enum class Next { Card, EndPass };

constexpr int16_t kDefaultPeaks = 3;
constexpr int16_t kMostPeaks = 12;
constexpr int kStandardHpAreas = 6;

// Both 0 and 360 are accepted, and a blank field passes as 0. The caller stores the value whether
// or not it is warned about.
void warnIfNoBearing(ProgramContext& ctx, int k, float orientation) {
    if (orientation < 0.0f || orientation > 360.0f) {
        warnCardValue(ctx, k, orientation,
                      "orientation " + shownValue(orientation) + " is outside 0 to 360 degrees.");
    }
}

void readBasinName(ProgramContext& ctx, PassState& pass) {
    const std::string& positions = readCardRecord(ctx);
    ctx.basin.BNAME = positions.substr(0, 8);
    // readBoundary can raise NBND but not lower it, so without this reset a basin with fewer
    // points would keep the previous basin's count.
    ctx.basin.NBND = 0;
    pass.bnSeen = true;
    // These two flags are cleared with a new basin name and not at the start of a pass, unlike
    // HPSEEN and ZWSEEN, so starting a pass without a BN card leaves them standing.
    ctx.cardsn.BASEEN = false;
    ctx.cardsn.SISEEN = false;
    clearSubbasins(ctx);
}

// A group of BX or BY cards; a second group in the pass is ERROR 4 or 5 and
// replaces the first from element 1.
void readBoundary(ProgramContext& ctx, Array1<float, BASIN::MAXBND>& A, bool& seen, int repeatError,
                  int16_t& NERR) {
    // Stays empty for the first group, which RDARR takes as nothing to call.
    std::function<void()> repeated;
    if (seen) repeated = [&] { repeatedGroupError(ctx, repeatError, NERR); };
    // Zero asks RDARR for an open count.
    int16_t N = 0;
    RDARR(ctx, A.values(), N, BASIN::MAXBND, NERR, repeated);
    // RDARR drops trailing zeros from N, so a boundary whose last y is 0 may count 12 in BX and 11
    // in BY; the larger count keeps that point. A group that overflows leaves N at 0 and does not
    // change NBND.
    ctx.basin.NBND = std::max(ctx.basin.NBND, N);
    seen = true;
}

void readBasinArea(ProgramContext& ctx, int16_t& NERR) {
    // The array's size decides how many fields are converted, so text beyond field 1 cannot raise
    // a field error.
    std::array<float, 1> f{};
    readNumericCard(ctx, f, NERR);
    ctx.basin.BAREA = f[0];
    // Set even when the area is rejected on the next line. A blank field reads as 0 and is
    // rejected too.
    ctx.cardsn.BASEEN = true;
    if (ctx.basin.BAREA <= 0.0f) basinAreaNotPositiveError(ctx, ctx.basin.BAREA, NERR);
}

void readScale(ProgramContext& ctx, int16_t& NERR) {
    std::array<float, 1> f{};
    readNumericCard(ctx, f, NERR);
    if (f[0] <= 0.0f)
        warnCardValue(ctx, 1, f[0], "scale " + shownValue(f[0]) + " is not above 0: read as 1.");
    // A blank field reads as 0, so it also ends up as scale 1, with the warning above.
    ctx.basin.SCALE = f[0] <= 0.0f ? 1.0f : f[0];
}

void readPreferredOrientation(ProgramContext& ctx, int16_t& NERR) {
    std::array<float, 1> f{};
    readNumericCard(ctx, f, NERR);
    warnIfNoBearing(ctx, 1, f[0]);
    ctx.stmpar.PREFOR = f[0];
    ctx.inputLog.preferredOrientation.thisPass = true;
    ctx.inputLog.preferredOrientation.line = ctx.inputLog.card.line;
}

void readStormCentre(ProgramContext& ctx, int16_t& NERR) {
    std::array<float, 2> f{};
    readNumericCard(ctx, f, NERR);
    ctx.basin.XSC = f[0];
    ctx.basin.YSC = f[1];
    ctx.cardsn.SCSEEN = true;
    ctx.inputLog.stormCentre.thisPass = true;
    ctx.inputLog.stormCentre.line = ctx.inputLog.card.line;
}

// SA: a blank or non-positive field 3 keeps NPEAK.
void readStormArea(ProgramContext& ctx, int16_t& NERR) {
    std::array<float, 3> f{};
    readNumericCard(ctx, f, NERR);
    // Comparing with entry NISO alone relies on the isohyet areas ascending.
    const float largest = ctx.isohyt.ISOARE(ctx.isohyt.NISO);
    if (f[0] > largest) {
        warnCardValue(ctx, 1, f[0],
                      "storm area " + shownValue(f[0]) + " is above the largest isohyet's " +
                          shownValue(largest) + " square miles.");
    }
    warnIfNoBearing(ctx, 2, f[1]);
    ctx.isohyt.STMARE = f[0];
    STMPAR& s = ctx.stmpar;
    s.ORIENT = f[1];
    // The order matters: a positive field replaces NPEAK first, then the result is brought into
    // 1..12 whether new or kept. A typed 20 becomes 12, and a kept 0 becomes 3.
    if (f[2] > 0.0f) s.NPEAK = toInt16(f[2]);
    if (s.NPEAK < 1) s.NPEAK = kDefaultPeaks;
    if (s.NPEAK > kMostPeaks) s.NPEAK = kMostPeaks;
}

void copyTitle(ProgramContext& ctx) {
    static const Format title = Format::constant("(25X,A80)");
    const std::string& positions = readCardRecord(ctx);
    // The title goes straight to the report, so LINES has to be advanced by hand to stay in step
    // with what was printed.
    writeFormatted(ctx.units, ctx.cardio.IOUT, title, {positions});
    ctx.cardio.LINES = clampInt16(int32_t{ctx.cardio.LINES} + 1);
}

void readDatabaseCard(ProgramContext& ctx, PassState& pass) {
    ctx.dbfile.ZWTEXT = readCardRecord(ctx);
    ctx.cardsn.ZWSEEN = true;
    // Kept because checkZwCard runs after the pass, when ICARD has moved on to later cards. A
    // second ZW card replaces both the text and this number.
    pass.zwCard = ctx.cardio.ICARD;
    // Unknown keys are warned about one by one and do not count in NERR.
    for (const std::string& pair : ignoredZwKeys(ctx.dbfile.ZWTEXT)) {
        warn(ctx, WarningFacts::card("zw-key", 0, pair),
             "ZW card " + std::to_string(ctx.cardio.ICARD) + ", '" + std::string(trimRight(pair)) +
                 "': the key " + pair.substr(0, 1) + " is not one of A to F; ignored.");
    }
}

// After the pass's cards: what needs all of them.
void checkPass(ProgramContext& ctx, const PassState& pass, int16_t& NERR) {
    // A pass without HP cards stays silent; 1 to 5 cards give the warning.
    if (pass.hpCards > 0 && pass.hpCards < kStandardHpAreas) {
        // The name is trimmed at both ends for the message. If it is all blank, the search below
        // returns npos, and the min turns that into an empty name where substr would throw.
        const std::string_view padded = trimRight(ctx.basin.BNAME);
        const std::string name(
            padded.substr(std::min(padded.find_first_not_of(' '), padded.size())));
        // Filed as a pass warning, since the card last read need not be an HP card.
        warn(ctx, WarningFacts::pass("hp-cards", "HP"),
             "basin " + name + ": " + std::to_string(pass.hpCards) +
                 (pass.hpCards == 1 ? " HP card" : " HP cards") + ", fewer than the " +
                 std::to_string(kStandardHpAreas) + " standard areas.");
    }
    if (ctx.cardsn.ZWSEEN) checkZwCard(ctx, pass.zwCard, NERR);
    checkSubbasins(ctx, pass.subbasins, NERR);
}

// Handles one card and tells whether the pass goes on. DECKND is set to true at the deck's end but
// not cleared here, so the caller must start it as false.
Next actOnCard(ProgramContext& ctx, CardCode code, PassState& pass, bool& DECKND, int16_t& NERR) {
    switch (code) {
        case CardCode::BN:
            // The card is left unread, so NXTCOD is still BN and the next call of RDBASN starts
            // with it.
            if (pass.bnSeen) return Next::EndPass;  // it begins the next pass
            readBasinName(ctx, pass);
            break;
        case CardCode::BS:
            readScale(ctx, NERR);
            break;
        case CardCode::BX:
            readBoundary(ctx, ctx.basin.BX, pass.bxSeen, 4, NERR);
            break;
        case CardCode::BY:
            readBoundary(ctx, ctx.basin.BY, pass.bySeen, 5, NERR);
            break;
        case CardCode::HP:
            ctx.cardsn.HPSEEN = true;
            ++pass.hpCards;
            RDHP(ctx, NERR);
            break;
        case CardCode::HO:
            readPreferredOrientation(ctx, NERR);
            break;
        case CardCode::SC:
            readStormCentre(ctx, NERR);
            break;
        case CardCode::SA:
            readStormArea(ctx, NERR);
            break;
        case CardCode::SD:
            RDSD(ctx, NERR);
            break;
        case CardCode::ST:
            RDST(ctx, NERR);
            break;
        case CardCode::GO:
            readCardRecord(ctx);
            // Reading GO has brought the code after it into NXTCOD. Ending the deck here when that
            // is ZZ spares the caller another pass with no cards in it.
            if (ctx.cardio.NXTCOD == "ZZ") DECKND = true;
            return Next::EndPass;
        case CardCode::ID:
            copyTitle(ctx);
            break;
        case CardCode::PL:
            RDPL(ctx, NERR);
            break;
        case CardCode::PU:
            RDPU(ctx, NERR);
            break;
        case CardCode::ZW:
            readDatabaseCard(ctx, pass);
            break;
        case CardCode::ZZ:
            // A scratch file that ends early arrives here as well, because readCardRecord then
            // sets NXTCOD to ZZ.
            DECKND = true;
            return Next::EndPass;
        case CardCode::Ignored:
            // The contents are not used, but the read is needed to reach the next card.
            readCardRecord(ctx);
            break;
        case CardCode::SI:
            ctx.cardsn.SISEEN = true;
            RDSI(ctx, NERR);
            break;
        case CardCode::BA:
            readBasinArea(ctx, NERR);
            break;
        case CardCode::SB:
            RDSB(ctx, pass.subbasins, NERR);
            break;
        case CardCode::SX:
            RDSXY(ctx, true, pass.subbasins, NERR);
            break;
        case CardCode::SY:
            RDSXY(ctx, false, pass.subbasins, NERR);
            break;
        case CardCode::None: {
            // An unknown card is read for its error message and to move on; the pass continues, so
            // one run can report several bad cards.
            const std::string& positions = readCardRecord(ctx);
            invalidCardError(ctx, positions, NERR);
            break;
        }
    }
    return Next::Card;
}

}  // namespace

void RDBASN(ProgramContext& ctx, bool& DECKND, int16_t& NERR) {
    PassState pass;
    ctx.cardsn.HPSEEN = false;
    ctx.cardsn.ZWSEEN = false;
    while (actOnCard(ctx, lookUpCardCode(ctx.cardio.NXTCOD), pass, DECKND, NERR) == Next::Card) {
    }
    // Runs however the pass ended, including when a second BN cut it off without a GO.
    checkPass(ctx, pass, NERR);
}

}  // namespace kavri
