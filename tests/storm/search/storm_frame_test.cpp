// The isohyet areas of one storm frame: the storm-area row, when its area is
// that of a standard isohyet, has that isohyet's area within the basin to
// the bit, whether it is measured again (the plot on) or taken over; a frame
// kept gives its areas again only to the very same frame with the plot off.
#include "storm/search/storm_frame.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "search_setup.h"

namespace kavri {
namespace {

uint32_t bits(float value) {
    return std::bit_cast<uint32_t>(value);
}

TEST(StormFrame, AStormAreaOfAStandardIsohyetHasItsAreaWithinTheBasin) {
    for (const bool plotOff : {true, false}) {
        for (const float orientation : {200.0f, 245.0f, 312.0f}) {
            for (const int standard : {1, 6, 9, 12, 19}) {
                ProgramContext ctx;
                test::prepareStorm(ctx);
                test::setBoundary(ctx, test::rectangle(orientation), 50.0f, 60.0f);
                ctx.plot.PLTOFF = plotOff;
                transformBoundary(ctx, 250.0f);
                ISOHYT& iso = ctx.isohyt;
                iso.ISOARE(iso.ISTM) = iso.ISOARE(standard);
                TurnedWinding winding;
                isohyetAreasInBasin(ctx, iso.ISTM, winding);
                for (int i = 1; i <= iso.ISTM; ++i) {
                    ASSERT_EQ(bits(iso.AREAIN(i)), bits(areaInBasin(ctx, iso.ISOARE(i))))
                        << "row " << i << ", standard " << standard;
                }
                ASSERT_EQ(bits(iso.AREAIN(iso.ISTM)), bits(iso.AREAIN(standard)));
            }
        }
    }
}

TEST(StormFrame, AStormAreaBetweenTheStandardOnesIsMeasuredOnItsOwn) {
    ProgramContext ctx;
    test::prepareStorm(ctx);
    test::setBoundary(ctx, test::rectangle(300.0f), 50.0f, 50.0f);
    transformBoundary(ctx, 280.0f);
    ISOHYT& iso = ctx.isohyt;
    iso.ISOARE(iso.ISTM) = 1234.0f;  // between 1000 and 1500
    TurnedWinding winding;
    isohyetAreasInBasin(ctx, iso.ISTM, winding);
    EXPECT_EQ(bits(iso.AREAIN(iso.ISTM)), bits(areaInBasin(ctx, 1234.0f)));
    EXPECT_GT(iso.AREAIN(iso.ISTM), iso.AREAIN(9));
    EXPECT_LT(iso.AREAIN(iso.ISTM), iso.AREAIN(10));
}

TEST(StormFrame, AKeptFrameGivesItsAreasOnlyToTheSameFrameWithThePlotOff) {
    struct Case {
        const char* what;
        bool plotOn;
        int row;
        float xsChange;   // added to XS(3)
        float areaShift;  // added to ISOARE(row)
        bool taken;
    };
    const Case cases[] = {
        {"the same frame", false, 9, 0.0f, 0.0f, true},
        {"the plot on", true, 9, 0.0f, 0.0f, false},
        {"a row not kept", false, 20, 0.0f, 0.0f, false},
        {"a point moved", false, 9, 1e-5f, 0.0f, false},
        {"another area", false, 9, 0.0f, 0.5f, false},
    };
    for (const Case& c : cases) {
        ProgramContext ctx;
        test::prepareStorm(ctx);
        test::setBoundary(ctx, test::rectangle(300.0f), 50.0f, 50.0f);
        transformBoundary(ctx, 280.0f);
        ISOHYT& iso = ctx.isohyt;
        iso.AREAIN.fill(-1.0f);  // what the frame keeps, so that it shows
        KeptFrame frame;
        keepFrame(ctx, iso.NISO, frame);
        ctx.plot.PLTOFF = !c.plotOn;
        ctx.basin.XS(3) += c.xsChange;
        iso.ISOARE(c.row) += c.areaShift;
        PolygonMemo polygon;
        const float area = areaInBasin(ctx, c.row, polygon, frame);
        if (c.taken) {
            EXPECT_EQ(area, -1.0f) << c.what;
        } else {
            EXPECT_EQ(bits(area), bits(areaInBasin(ctx, iso.ISOARE(c.row)))) << c.what;
        }
    }
}

}  // namespace
}  // namespace kavri
