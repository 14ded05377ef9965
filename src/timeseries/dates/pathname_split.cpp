/*
 * Locates the six parts of a pathname by scanning for seven slashes, then copies them into strings
 * the caller owns. PTHSPL cuts the text to its used length and leaves the scanning to PTHSLH,
 * whose 1-based positions and lengths drive the copying. A scan that stops early keeps the parts
 * already found, so a caller must look at the status and not only at the lengths.
 */
#include "timeseries/dates/pathname_split.h"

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
    status = -1;
    const std::string_view text = path.substr(0, n);
    std::size_t p = text.find('/');
    if (p == std::string_view::npos) return;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (p + 1 >= n) return;
        const std::size_t q = text.find('/', p + 1);
        if (q == std::string_view::npos) return;
        // p and q are 0-based slash indexes, the results 1-based. In /A//C/D/E/F/ the first pass
        // has p = 0, q = 2 and gives 2, 2, length 1; the second has p = 2, q = 3 and gives 4, 3,
        // length 0.
        first[i] = static_cast<int16_t>(p + 2);
        last[i] = static_cast<int16_t>(q);
        lengths[i] = static_cast<int16_t>(q - p - 1);
        p = q;
    }
    status = 0;
}

void PTHSPL(std::string& a, int16_t& na, std::string& b, int16_t& nb, std::string& c, int16_t& nc,
            std::string& d, int16_t& nd, std::string& e, int16_t& ne, std::string& f, int16_t& nf,
            std::string_view pathname, int16_t n, int16_t& status) {
    const std::size_t used =
        std::min<std::size_t>(static_cast<std::size_t>(LASTNB(pathname)),
                              static_cast<std::size_t>(std::max<int16_t>(n, 0)));
    PartPositions first{};
    PartPositions last{};
    PartPositions lengths{};
    PTHSLH(pathname.substr(0, used), first, last, lengths, status);
    const std::array<std::string*, 6> parts = {&a, &b, &c, &d, &e, &f};
    const std::array<int16_t*, 6> partLengths = {&na, &nb, &nc, &nd, &ne, &nf};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The string's size on entry is the field width, so the caller must size it beforehand.
        // The length reported is the one found in the pathname and can exceed that width.
        std::string& part = *parts[i];
        if (lengths[i] > 0) {
            part = fixedText(pathname.substr(static_cast<std::size_t>(first[i] - 1),
                                             static_cast<std::size_t>(lengths[i])),
                             part.size());
        } else {
            std::fill(part.begin(), part.end(), ' ');
        }
        *partLengths[i] = lengths[i];
    }
}

}  // namespace kavri
