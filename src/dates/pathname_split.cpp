/*
 * Finds the parts by walking from slash to slash, each part's closing slash serving as the next
 * one's opening. PTHSPL cuts the pathname to its used length, lets PTHSLH locate the parts and
 * copies them out at the wanted width. When slashes run out, the parts found so far are still
 * returned along with kNotSplit.
 */
#include "dates/pathname_split.h"

#include <algorithm>
#include <limits>

#include "common/text.h"

namespace kavri {

void PTHSLH(std::string_view pathname, PartPositions& first, PartPositions& last,
            PartPositions& lengths, int16_t& status) {
    // Positions are 16-bit, so only that much of a pathname is looked at.
    const std::string_view path = pathname.substr(
        0, std::min<std::size_t>(pathname.size(), std::numeric_limits<int16_t>::max()));
    const std::size_t n = static_cast<std::size_t>(LASTNB(path));
    first.fill(0);
    last.fill(0);
    lengths.fill(0);
    // Set first so that the early returns below report failure; only the full walk clears it.
    status = kNotSplit;
    const std::string_view text = path.substr(0, n);
    std::size_t p = text.find('/');
    if (p == std::string_view::npos) return;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (p + 1 >= n) return;
        const std::size_t q = text.find('/', p + 1);
        if (q == std::string_view::npos) return;
        // p and q are offsets from 0, the results positions from 1: in "/AB/" p is 0 and q is 3,
        // giving first 2, last 3 and length 2.
        first[i] = static_cast<int16_t>(p + 2);
        last[i] = static_cast<int16_t>(q);
        lengths[i] = static_cast<int16_t>(q - p - 1);
        p = q;
    }
    status = 0;
}

PathnameParts PTHSPL(std::string_view pathname, int16_t n, std::size_t width) {
    // A count n below 0 is taken as 0, which leaves nothing to split and gives blank parts.
    const std::size_t used =
        std::min<std::size_t>(static_cast<std::size_t>(LASTNB(pathname)),
                              static_cast<std::size_t>(std::max<int16_t>(n, 0)));
    PartPositions first{};
    PartPositions last{};
    PathnameParts split;
    PTHSLH(pathname.substr(0, used), first, last, split.lengths, split.status);
    for (std::size_t i = 0; i < split.parts.size(); ++i) {
        const int16_t length = split.lengths[i];
        split.parts[i] = length > 0
                             ? fixedText(pathname.substr(static_cast<std::size_t>(first[i] - 1),
                                                         static_cast<std::size_t>(length)),
                                         width)
                             : std::string(width, ' ');
    }
    return split;
}

}  // namespace kavri
