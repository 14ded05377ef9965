// The look shared by the figures: page sizes, type sizes and colours.
#pragma once

#include "figures/scene.h"

namespace kavri::figures::style {

inline constexpr double kPageWidth = 800;
inline constexpr double kPageHeight = 560;
inline constexpr double kTitleSize = 15;
inline constexpr double kLabelSize = 11;
inline constexpr double kTickSize = 10;
inline constexpr double kNoteSize = 9.5;

inline constexpr Colour kInk{0.1, 0.1, 0.1};
inline constexpr Colour kGrey{0.45, 0.45, 0.45};
inline constexpr Colour kGrid{0.88, 0.88, 0.88};
inline constexpr Colour kBasinFill{0.93, 0.96, 0.90};
inline constexpr Colour kBasin{0.15, 0.35, 0.12};
inline constexpr Colour kIsohyet{0.05, 0.30, 0.65};
inline constexpr Colour kStorm{0.80, 0.15, 0.10};
inline constexpr Colour kBar{0.35, 0.55, 0.80};
inline constexpr Colour kLabelBack{1, 1, 1, 0.85};

// Distinct colours for a few series (the durations), in order.
Colour series(int index);

}  // namespace kavri::figures::style
