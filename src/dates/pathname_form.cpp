#include "dates/pathname_form.h"

#include <algorithm>
#include <array>

#include "common/text.h"

namespace kavri {

namespace {

constexpr int kParts = 6;
constexpr int kSlashes = kParts + 1;

// Keeps a reference to the caller's text, which must outlive it, and remembers where slashes went
// so that closeAtLimit knows how many are missing and which positions to skip.
class PathnameWriter {
  public:
    explicit PathnameWriter(std::string& pathname)
        : pathname_(pathname),
          limit_(static_cast<int>(std::min<std::size_t>(pathname.size(), kMaxPathname))) {
        std::fill(pathname_.begin(), pathname_.end(), ' ');
    }

    int limit() const { return limit_; }

    // Writes a character at a position from 1; positions past the limit are
    // dropped.
    void put(int position, char c) {
        if (position >= 1 && position <= limit_) {
            pathname_[static_cast<std::size_t>(position - 1)] = c;
        }
    }

    void putSlash(int position) {
        put(position, '/');
        if (slashCount_ < kSlashes) slashes_[static_cast<std::size_t>(slashCount_++)] = position;
    }

    // The slashes still missing go into the last free positions, counting down
    // from the limit past the slashes already written.
    void closeAtLimit() {
        // With parts of 32, 32 and 20 characters, slashes stand at 1, 34 and 67 when the third
        // part overruns 80. The four missing ones overwrite positions 80 down to 77, leaving that
        // part 68 to 76.
        int position = limit_;
        while (slashCount_ < kSlashes && position >= 1) {
            const auto end = slashes_.begin() + slashCount_;
            if (std::find(slashes_.begin(), end, position) == end) putSlash(position);
            --position;
        }
    }

  private:
    std::string& pathname_;
    int limit_;
    std::array<int, kSlashes> slashes_{};
    int slashCount_ = 0;
};

void formPathname(const std::array<std::string_view, kParts>& parts, std::string& pathname,
                  int16_t& length) {
    PathnameWriter writer(pathname);
    int p = 1;
    for (const std::string_view part : parts) {
        const std::string field = fixedText(part, kMaxPart);
        int first = 0;
        int last = 0;
        NBLIMS(field, first, last);
        // A blank part has first 0 and counts as length 0, so the next slash follows directly.
        const int partLength = first == 0 ? 0 : last - first + 1;
        writer.putSlash(p);
        // The closing slash would stand at p + partLength + 1, so a sum of 79 still fits a limit
        // of 80 and a sum of 80 does not.
        if (p + partLength >= writer.limit()) {
            // No room for the closing slash: the part's field from its first
            // non-blank character is cut at the limit.
            if (first > 0) {
                for (int i = first; i <= kMaxPart; ++i) {
                    writer.put(p + 1 + i - first, field[static_cast<std::size_t>(i - 1)]);
                }
            }
            writer.closeAtLimit();
            length = static_cast<int16_t>(writer.limit());
            return;
        }
        for (int i = first; i >= 1 && i <= last; ++i) {
            writer.put(p + 1 + i - first, field[static_cast<std::size_t>(i - 1)]);
        }
        p += partLength + 1;
    }
    // All six parts fitted, so p is within the limit here.
    writer.putSlash(p);
    length = static_cast<int16_t>(p);
}

// The first n characters of a part's 32-character field; none when n < 1.
std::string_view leading(const std::string& field, int16_t n) {
    if (n < 1) return {};
    return std::string_view(field).substr(0, static_cast<std::size_t>(std::min<int>(n, kMaxPart)));
}

}  // namespace

void PTHFRM(const PthfrmRequest& q, std::string& pathname, int16_t& length) {
    formPathname({q.a, q.b, q.c, q.d, q.e, q.f}, pathname, length);
}

void PTHFRL(const PthfrlRequest& q, std::string& pathname, int16_t& length) {
    const std::array<std::string, kParts> fields = {
        fixedText(q.a, kMaxPart), fixedText(q.b, kMaxPart), fixedText(q.c, kMaxPart),
        fixedText(q.d, kMaxPart), fixedText(q.e, kMaxPart), fixedText(q.f, kMaxPart)};
    formPathname({leading(fields[0], q.na), leading(fields[1], q.nb), leading(fields[2], q.nc),
                  leading(fields[3], q.nd), leading(fields[4], q.ne), leading(fields[5], q.nf)},
                 pathname, length);
}

}  // namespace kavri
