// The printer plot: a character grid of 58 lines by 100 columns that the
// drawing routines fill in map coordinates and PLTPRT prints as report lines.
// The scale is the same across and down on paper (PLTCPI characters and
// PLTLPI lines to the inch) and is fitted to a set of points.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "records/context.h"
#include "records/plot_state.h"

namespace kavri {

// PLTSET: PLoT SETting.
// KEY "CHAR": PLTCHR := first character of VALUE. KEY "PLOT": VALUE "ON"
// switches plotting on, "OFF" switches it off. Texts compare ignoring
// trailing blanks; anything else is ignored.
void PLTSET(PlotState& plot, std::string_view KEY, std::string_view VALUE);

// PLTCLR: PLoT CLeaRed.
// PLTROW := 58, PLTCOL := 100, and those lines and columns become blank.
void PLTCLR(PlotState& plot);

// PLTSCL: PLoT SCaLe.
// Fits the scale to the extent of the first N points: the lower left corner
// of the extent falls on column 1 of the bottom line and the extent fits the
// grid with equal spacing on paper.
void PLTSCL(PlotState& plot, std::span<const float> X, std::span<const float> Y, int16_t N);

// PLTLIN: PLoT a LINe.
// Draws the line from (X1, Y1) to (X2, Y2) with PLTCHR; nothing while PLTOFF.
void PLTLIN(PlotState& plot, float X1, float Y1, float X2, float Y2);

// PLTBND: PLoT the BouNDary.
// Fits the scale to the polygon of N points and draws it, closed, with "*".
void PLTBND(PlotState& plot, std::span<const float> X, std::span<const float> Y, int16_t N);

// PLTELL: PLoT an ELLipse.
// Draws the ellipse x^2/A^2 + y^2/B^2 = 1 with 50 chords.
void PLTELL(PlotState& plot, float A, float B);

// PLTPRT: PLoT PRinTed.
// Prints the grid on the report, 15 blanks before each line, after a page
// check for PLTROW lines; LINES grows by one per line. Nothing while PLTOFF.
void PLTPRT(ProgramContext& ctx);

}  // namespace kavri
