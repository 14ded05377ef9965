/*
 * Joins labels with commas in the order given, folding runs of consecutive single characters into
 * ranges.
 */
#include "figures/label_list.h"

namespace kavri::figures {

namespace {

bool follows(const std::string& a, const std::string& b) {
    return a.size() == 1 && b.size() == 1 && b[0] == a[0] + 1;
}

}  // namespace

std::string labelList(const std::vector<std::string>& labels) {
    std::string out;
    std::size_t i = 0;
    while (i < labels.size()) {
        std::size_t j = i;
        while (j + 1 < labels.size() && follows(labels[j], labels[j + 1])) {
            ++j;
        }
        out += (out.empty() ? "" : ", ") + labels[i];
        // A range needs three labels or more: A, B, C, E, F becomes A–C, E, F.
        if (j >= i + 2) {
            out += "\xE2\x80\x93" + labels[j];  // en dash
        } else if (j == i + 1) {
            out += ", " + labels[j];
        }
        i = j + 1;
    }
    return out;
}

}  // namespace kavri::figures
