// The shortcuts of the isohyet area: edges the screens pass over (each edge
// on its own, or by the bands measured once for all ellipses of an aspect),
// and boundaries the bands show clear of an ellipse, must be ones on which
// SEGELL finds no crossing; the memo's winding sum is SUBANG's, and ELLBAS
// gives the same bits with a memo as without.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "records/plot_state.h"
#include "storm/geometry/edge_bands.h"
#include "storm/geometry/edge_screen.h"
#include "storm/geometry/ellaxs.h"
#include "storm/geometry/ellbas.h"
#include "storm/geometry/point_inside.h"
#include "storm/geometry/polygon_memo.h"
#include "storm/geometry/segell.h"
#include "storm/geometry/subang.h"

namespace kavri {
namespace {

constexpr double kTwoPi = 6.283185307179586;

bool segellFinds(Vertex p, Vertex q, float A, float B) {
    LineRoots roots;
    return SEGELL({.X1 = p.x, .Y1 = p.y, .X2 = q.x, .Y2 = q.y, .A = A, .B = B}, roots).FOUND;
}

// A point at `scale` times the ellipse's own point of angle t.
Vertex onEllipse(double scale, double t, float A, float B) {
    return {scale * A * std::cos(t), scale * B * std::sin(t)};
}

Vertex asReal(Vertex v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

// Edges that hug the ellipse, its bounding box and the screen's margins:
// ends on scaled copies of the ellipse, on the box's sides, steep edges of
// slope 1000 and more, and chords and tangents.
std::vector<std::pair<Vertex, Vertex>> hardEdges(float A, float B, std::mt19937_64& random) {
    std::uniform_real_distribution<double> angle(0.0, kTwoPi), unit(-1.0, 1.0), span(0.0, 3.0);
    const double scales[] = {0.5,        0.97,        0.985,  0.99,        0.995,
                             1.0 - 1e-9, 1.0 - 1e-15, 1.0,    1.0 + 1e-15, 1.0 + 1e-9,
                             1.005,      1.01,        1.0101, 1.02,        1.5};
    std::vector<std::pair<Vertex, Vertex>> edges;
    for (double s1 : scales) {
        for (double s2 : scales) {
            // Short and long chords, in double and as REALs.
            for (double apart : {1e-3, 0.3, 2.0}) {
                const double t = angle(random);
                const Vertex p = onEllipse(s1, t, A, B);
                const Vertex q = onEllipse(s2, t + apart * (1.0 + 0.1 * unit(random)), A, B);
                edges.push_back({p, q});
                edges.push_back({asReal(p), asReal(q)});
            }
        }
    }
    // Ends that are not numbers: SEGELL finds no crossing on such an edge.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Vertex far : {Vertex{3.0 * A, 3.0 * B}, Vertex{0.1 * A, 0.1 * B}}) {
        edges.push_back({{nan, far.y}, far});
        edges.push_back({{far.x, nan}, far});
        edges.push_back({far, {far.x, nan}});
    }
    for (int i = 0; i < 200; ++i) {
        // Along a side of the box, just beyond or just within it.
        const double side =
            (i % 2 == 0 ? 1.0 : -1.0) * (1.0 + (i % 4 < 2 ? 0.02 : 1e-14) * unit(random));
        const double y1 = B * span(random) * unit(random);
        const double y2 = B * span(random) * unit(random);
        edges.push_back(
            {{static_cast<float>(side * A), static_cast<float>(y1)},
             {static_cast<float>(side * A * (1.0 + 0.01 * unit(random))), static_cast<float>(y2)}});
        edges.push_back({{static_cast<float>(y1 * A / B), static_cast<float>(side * B)},
                         {static_cast<float>(y2 * A / B), static_cast<float>(side * B)}});
        // Steep: SEGELL takes the line as x = x1.
        const double x = A * 1.2 * unit(random);
        const double dy = B * 3.0 * unit(random);
        const double dx = dy * (i % 3 == 0 ? 0.0 : 1e-3 * unit(random));
        edges.push_back({{static_cast<float>(x), static_cast<float>(B * unit(random))},
                         {static_cast<float>(x + dx), static_cast<float>(dy)}});
        // Tangent at a point of the ellipse, ends well apart.
        const double t = angle(random);
        const Vertex touch = onEllipse(1.0, t, A, B);
        const double tx = -A * std::sin(t);
        const double ty = B * std::cos(t);
        const double k = 1.0 + span(random);
        for (double lift : {1.0 - 1e-12, 1.0, 1.0 + 1e-12}) {
            edges.push_back({{lift * (touch.x - k * tx), lift * (touch.y - k * ty)},
                             {lift * (touch.x + k * tx), lift * (touch.y + k * ty)}});
        }
    }
    return edges;
}

TEST(EdgeScreen, SegellFindsNothingOnTheEdgesItPassesOver) {
    std::mt19937_64 random(20261225);
    int passedOver = 0;
    int edgesSeen = 0;
    for (float B : {0.05f, 1.0f, 7.3f, 41.0f}) {
        for (float ratio : {1.0f, 2.5f, 4.0f, 0.5f}) {
            const float A = ratio * B;
            const EdgeScreen screen(A, B);
            for (const auto& [p, q] : hardEdges(A, B, random)) {
                ++edgesSeen;
                if (!screen.missed(p, screen.level(p), q, screen.level(q))) continue;
                ++passedOver;
                ASSERT_FALSE(segellFinds(p, q, A, B))
                    << "A " << A << " B " << B << ": (" << p.x << ", " << p.y << ") -> (" << q.x
                    << ", " << q.y << ")";
            }
        }
    }
    // The sweep is of use only if the screen passes over a good share.
    EXPECT_GT(passedOver, edgesSeen / 20);
}

TEST(EdgeBands, SegellFindsNothingOnTheEdgesTheyPassOverInAnyFrame) {
    // Each hard edge is also turned about the centre, so that steep edges
    // become ones SEGELL takes as vertical and the other way round, and
    // measured for an aspect a little off the ellipse's own.
    std::mt19937_64 random(20270103);
    std::uniform_real_distribution<double> angle(0.0, kTwoPi);
    int passedOver = 0;
    int edgesSeen = 0;
    for (float B : {0.05f, 1.0f, 7.3f, 41.0f}) {
        for (float ratio : {1.0f, 2.5f, 4.0f, 0.5f}) {
            const float A = ratio * B;
            const BandScreen screen(B);
            for (const auto& [p, q] : hardEdges(A, B, random)) {
                for (const double turn : {0.0, angle(random)}) {
                    const double c = std::cos(turn);
                    const double s = std::sin(turn);
                    const std::vector<float> x{static_cast<float>(c * p.x - s * p.y),
                                               static_cast<float>(c * q.x - s * q.y)};
                    const std::vector<float> y{static_cast<float>(s * p.x + c * p.y),
                                               static_cast<float>(s * q.x + c * q.y)};
                    for (const double off : {-0.9, 0.0, 0.9}) {
                        const double aspect = (static_cast<double>(A) / B) *
                                              (1.0 + off * EdgeBands::kAspectTolerance);
                        const EdgeBand band = edgeBands(x, y, 2, aspect).edges[0];
                        ++edgesSeen;
                        if (!screen.missed(band)) continue;
                        ++passedOver;
                        ASSERT_FALSE(segellFinds({x[0], y[0]}, {x[1], y[1]}, A, B))
                            << "A " << A << " B " << B << ": (" << x[0] << ", " << y[0] << ") -> ("
                            << x[1] << ", " << y[1] << ")";
                    }
                }
            }
        }
    }
    // The sweep is of use only if the screen passes over a good share.
    EXPECT_GT(passedOver, edgesSeen / 10);
}

TEST(EdgeBands, EdgesWithANumberThatIsNotFiniteAreNeverPassedOver) {
    // SEGELL takes a line whose second x is not a number as x = its first x,
    // and may find a crossing on it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(segellFinds({0.5, -3.0}, {nan, 3.0}, 2.0f, 1.0f));
    const BandScreen screen(1.0f);
    for (const float bad : {nan, inf, -inf}) {
        for (int at = 0; at < 4; ++at) {
            std::vector<float> x{0.5f, 40.0f};
            std::vector<float> y{-30.0f, 30.0f};
            (at < 2 ? x : y)[static_cast<std::size_t>(at % 2)] = bad;
            const EdgeBands bands = edgeBands(x, y, 2, 2.0);
            EXPECT_FALSE(bands.finite);
            EXPECT_FALSE(screen.missed(bands.edges[0])) << at;
            EXPECT_FALSE(screen.missed(bands.runs[0])) << at;
            EXPECT_FALSE(screen.holdsWhole(bands));
            EXPECT_FALSE(screen.clearOfAll(bands));
        }
    }
}

TEST(PointInside, TheEquationDecidesAsSegellWouldWhereItDecides) {
    // Points at scaled copies of the ellipse about the screen's margins, on
    // the axes and steep from the centre; NaN and infinities go to SEGELL.
    std::mt19937_64 random(20270104);
    std::uniform_real_distribution<double> angle(0.0, kTwoPi);
    const double scales[] = {0.0,   0.5,  0.98,   0.985,  0.9899, 0.99, 0.9901, 0.995, 1.0,
                             1.005, 1.01, 1.0104, 1.0105, 1.011,  1.02, 1.5,    1e6};
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (float B : {0.05f, 1.0f, 7.3f, 41.0f}) {
        for (float ratio : {1.0f, 2.5f, 4.0f, 0.5f}) {
            const float A = ratio * B;
            std::vector<Vertex> points{{nan, 0.0}, {0.0, nan}, {inf, 0.0}, {-inf, 1.0}, {1.0, inf}};
            for (double s : scales) {
                for (double t : {0.0, kTwoPi / 4, kTwoPi / 2, 1e-4 + kTwoPi / 4, angle(random),
                                 angle(random)}) {
                    const Vertex p = onEllipse(s, t, A, B);
                    points.push_back(p);
                    points.push_back(asReal(p));
                }
            }
            for (const Vertex& p : points) {
                ASSERT_EQ(pointInside(p, A, B), pointInsideBySegell(p, A, B))
                    << "A " << A << " B " << B << ": (" << p.x << ", " << p.y << ")";
            }
        }
    }
}

TEST(PolygonMemo, WindingIsSubangSummedOverTheEdges) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coordinate(-50.0, 50.0);
    for (int polygon = 0; polygon < 300; ++polygon) {
        const int n = 3 + polygon % 60;
        std::vector<float> x(static_cast<std::size_t>(n));
        std::vector<float> y(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            x[static_cast<std::size_t>(i)] = static_cast<float>(coordinate(random));
            y[static_cast<std::size_t>(i)] = static_cast<float>(coordinate(random));
        }
        // Points on the axes, the negative x axis with both zeros, the origin.
        if (polygon % 5 == 0) {
            x[0] = -3.0f;
            y[0] = -0.0f;
            x[1] = 0.0f;
            y[1] = 0.0f;
            y[2] = 0.0f;
        }
        float expected = 0.0f;
        for (int i = 1; i <= n; ++i) {
            const auto cur = static_cast<std::size_t>(i - 1);
            const auto prev = static_cast<std::size_t>(i == 1 ? n - 1 : i - 2);
            expected += SUBANG(x[prev], y[prev], x[cur], y[cur]);
        }
        PolygonMemo memo;
        ASSERT_EQ(memo.winding(x, y, n), expected) << "polygon " << polygon;
    }
}

TEST(EdgeBands, NoEdgeOfAClearBoundaryMeetsAnEllipseWithinIt) {
    // A steep edge that SEGELL takes as x = 0.995, within the ellipse's
    // reach, though the edge itself stays 1.015 from the centre.
    std::vector<float> x{0.995f, 1.035f, 40.0f};
    std::vector<float> y{-25.0f, 25.0f, 0.0f};
    EXPECT_FALSE(BandScreen(0.4f).clearOfAll(edgeBands(x, y, 3, 2.5)));
    EXPECT_TRUE(segellFinds({x[0], y[0]}, {x[1], y[1]}, 1.0f, 0.4f));

    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0), angle(0.0, kTwoPi);
    int clear = 0;
    for (int polygon = 0; polygon < 400; ++polygon) {
        // A ring of points about the centre, some edges steep.
        const int n = 4 + polygon % 40;
        const double radius = 5.0 + 20.0 * (unit(random) + 1.0);
        std::vector<float> px, py;
        for (int i = 0; i < n; ++i) {
            const double t = kTwoPi * i / n + 0.05 * unit(random);
            const double r = radius * (1.0 + 0.3 * unit(random));
            px.push_back(static_cast<float>(r * std::cos(t)));
            py.push_back(static_cast<float>(r * std::sin(t)));
            if (i % 7 == 3) {  // next point straight above or below
                px.push_back(px.back() + static_cast<float>(1e-4 * unit(random)));
                py.push_back(py.back() + static_cast<float>(radius * unit(random)));
            }
        }
        const int m = static_cast<int>(px.size());
        for (const double aspect : {2.5, 1.0, 10.0}) {
            const EdgeBands bands = edgeBands(px, py, m, aspect);
            // The largest ellipse that the shortcut would skip, and a
            // little less and more.
            const double reach = std::sqrt(bands.lowest / 1.021);
            for (double s : {0.98, 0.99, 0.999, 0.99999, 1.0, 1.00001}) {
                const auto B = static_cast<float>(reach * s);
                const auto A = static_cast<float>(aspect * B);
                if (!BandScreen(B).clearOfAll(bands)) continue;
                ++clear;
                for (int i = 0; i < m; ++i) {
                    const auto a = static_cast<std::size_t>(i);
                    const auto b = static_cast<std::size_t>((i + 1) % m);
                    ASSERT_FALSE(segellFinds({px[a], py[a]}, {px[b], py[b]}, A, B))
                        << "polygon " << polygon << " edge " << i + 1 << ", A " << A;
                }
            }
        }
    }
    EXPECT_GT(clear, 1000);
}

// ELLBAS of each area's ellipse on the polygon, with the memo and without,
// to the bit.
void expectSameBits(const std::vector<float>& x, const std::vector<float>& y,
                    const std::vector<float>& areas, PolygonMemo& memo, const std::string& where) {
    const auto n = static_cast<int16_t>(x.size());
    for (float S : areas) {
        float A = 0.0f;
        float B = 0.0f;
        ELLAXS(S, A, B);
        const float plain = ELLBAS({.A = A, .B = B, .X = x, .Y = y, .N = n});
        const float kept = ELLBAS({.A = A, .B = B, .X = x, .Y = y, .N = n}, &memo);
        ASSERT_EQ(std::bit_cast<uint32_t>(kept), std::bit_cast<uint32_t>(plain))
            << where << ", area " << S << ": " << kept << " / " << plain;
    }
}

TEST(Ellbas, AMemoGivesTheSameBitsAsNone) {
    // Storm frames of irregular basins and the whole family of isohyets, from
    // ellipses well inside the basin to ones that hold it whole.
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const std::vector<float> areas{1.0f,     10.0f,    50.0f,    100.0f,   200.0f,
                                   400.0f,   600.0f,   1000.0f,  1500.0f,  2150.0f,
                                   3000.0f,  4500.0f,  6500.0f,  10000.0f, 15000.0f,
                                   20000.0f, 30000.0f, 60000.0f, 1.0e5f,   1.0e6f};
    for (int basin = 0; basin < 150; ++basin) {
        const int n = 3 + basin % 98;
        const double radius = 10.0 + 15.0 * (unit(random) + 1.0);
        const double cx =
            basin % 3 == 0 ? radius * unit(random) * 1.5 : 0.0;  // centre outside, too
        const double cy = radius * 0.3 * unit(random);
        std::vector<float> x, y;
        for (int i = 0; i < n; ++i) {
            const double t = kTwoPi * i / n;
            const double r = radius * (1.0 + (basin % 4 == 0 ? 0.6 : 0.15) * unit(random));
            x.push_back(static_cast<float>(cx + r * std::cos(t)));
            y.push_back(static_cast<float>(cy + r * std::sin(t)));
        }
        PolygonMemo memo;
        expectSameBits(x, y, areas, memo, "basin " + std::to_string(basin));
    }
}

TEST(Ellbas, EllipsesOfAnotherAspectOnAMemoGiveTheSameBits) {
    // The memo's bands serve the aspect of its first ellipse; the others,
    // a little off it and far off it, are measured as without a memo.
    std::mt19937_64 random(23);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int basin = 0; basin < 100; ++basin) {
        const int n = 3 + basin % 50;
        std::vector<float> x, y;
        for (int i = 0; i < n; ++i) {
            const double t = kTwoPi * i / n;
            const double r = 20.0 * (1.0 + 0.3 * unit(random));
            x.push_back(static_cast<float>(3.0 * unit(random) + r * std::cos(t)));
            y.push_back(static_cast<float>(r * std::sin(t)));
        }
        PolygonMemo memo;
        const auto count = static_cast<int16_t>(n);
        for (const float ratio : {2.5f, 2.5000002f, 2.50001f, 1.0f, 4.0f, 2.5f}) {
            for (const float B : {3.0f, 8.0f, 12.0f, 17.0f, 30.0f}) {
                const float A = ratio * B;
                const float plain = ELLBAS({.A = A, .B = B, .X = x, .Y = y, .N = count});
                const float kept = ELLBAS({.A = A, .B = B, .X = x, .Y = y, .N = count}, &memo);
                ASSERT_EQ(std::bit_cast<uint32_t>(kept), std::bit_cast<uint32_t>(plain))
                    << "basin " << basin << ", A " << A << ", B " << B;
            }
        }
    }
}

TEST(Ellbas, BoundariesThatHugTheIsohyetsGiveTheSameBitsWithAMemo) {
    // Points on scaled copies of the isohyets themselves, within and beyond
    // the screens' margins, with steep edges and repeated points, about
    // centres inside and outside, so that the bands pass over and keep edges
    // right at their limits; the largest ellipses have coordinates too large
    // for sums without a limit.
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> unit(-1.0, 1.0), angle(0.0, kTwoPi);
    const std::vector<float> areas{50.0f,    300.0f,   700.0f,   1000.0f, 1500.0f, 2150.0f, 4500.0f,
                                   10000.0f, 20000.0f, 60000.0f, 1e30f,   3e37f,   1e38f,   3e38f};
    const double scales[] = {0.97,  0.979, 0.98,  0.985, 0.99, 0.995, 1.0,
                             1.005, 1.01,  1.015, 1.021, 1.03, 1.1};
    for (int basin = 0; basin < 200; ++basin) {
        float A = 0.0f;
        float B = 0.0f;
        ELLAXS(areas[static_cast<std::size_t>(basin) % areas.size()], A, B);
        const int n = 3 + basin % 60;
        const double shift = basin % 4 == 0 ? 1.5 * A * unit(random) : 0.0;
        std::vector<float> x, y;
        for (int i = 0; i < n; ++i) {
            const double t = kTwoPi * i / n + 0.2 * unit(random) / n;
            const double s = scales[static_cast<std::size_t>(random() % std::size(scales))];
            const Vertex p = onEllipse(s, t, A, B);
            x.push_back(static_cast<float>(p.x + shift));
            y.push_back(static_cast<float>(p.y));
            if (i % 5 == 2) {  // a steep edge, or a point repeated
                x.push_back(x.back() + static_cast<float>(i % 10 == 2 ? 0.0 : 1e-4 * unit(random)));
                y.push_back(y.back() + static_cast<float>(0.05 * B * unit(random)));
            }
        }
        if (x.size() > 100) {
            x.resize(100);
            y.resize(100);
        }
        PolygonMemo memo;
        expectSameBits(x, y, areas, memo, "basin " + std::to_string(basin));
    }
}

}  // namespace
TEST(Ellbas, AWindingKeptForTurnedFramesGivesTheSameBits) {
    // Basins about centres inside, near the edge and outside, each turned
    // through the orientations of a search with one winding sum for all.
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const std::vector<float> areas{1.0f,    10.0f,   100.0f,   400.0f,   1000.0f,
                                   2150.0f, 4500.0f, 10000.0f, 20000.0f, 1.0e5f};
    int kept = 0;
    for (int basin = 0; basin < 60; ++basin) {
        const int n = 3 + basin % 40;
        const double radius = 10.0 + 15.0 * (unit(random) + 1.0);
        const double cx = radius * 1.2 * unit(random);
        std::vector<double> bx, by;
        for (int i = 0; i < n; ++i) {
            const double t = kTwoPi * i / n;
            const double r = radius * (1.0 + 0.3 * unit(random));
            bx.push_back(cx + r * std::cos(t));
            by.push_back(r * std::sin(t));
        }
        TurnedWinding winding;
        for (int turn = 0; turn < 20; ++turn) {
            const double c = std::cos(0.17 * turn);
            const double s = std::sin(0.17 * turn);
            std::vector<float> x, y;
            for (int i = 0; i < n; ++i) {
                const auto k = static_cast<std::size_t>(i);
                x.push_back(static_cast<float>(c * bx[k] - s * by[k]));
                y.push_back(static_cast<float>(s * bx[k] + c * by[k]));
            }
            PolygonMemo memo(winding);
            expectSameBits(x, y, areas, memo,
                           "basin " + std::to_string(basin) + ", turn " + std::to_string(turn));
        }
        kept += winding.has_value() ? 1 : 0;
    }
    // Most basins miss or hold some ellipse whole: their winding sum is used.
    EXPECT_GT(kept, 40);
}

}  // namespace kavri
