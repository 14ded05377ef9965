/*
 * Turns a status of the time-series store into the reason shown to the user. The switch picks the
 * wording and the number is added to each, so statuses that share the default text can still be
 * told apart. The ranges quoted here, schemes 0..5 and precisions -6..6, are fixed text and must
 * follow the library's limits by hand.
 */
#include "rbxmnt/store_status.h"

#include "timeseries/regular_store.h"
#include "timeseries/series_request.h"

namespace kavri::rbxmnt {

std::string storeStatusText(int16_t status) {
    std::string what;
    switch (status) {
        case series::kTooFewValues:
            what = "no values to store";
            break;
        case series::kNonStandardInterval:
            what = "the E part is not a regular interval";
            break;
        case series::kBadStart:
            what = "the start date or time is not usable";
            break;
        case series::kBadPathname:
            what = "the pathname is not usable";
            break;
        case series::kReadOnlyFile:
            what = "the file is open for reading only";
            break;
        case series::kBadScheme:
            what = "the compression scheme is not 0..5";
            break;
        case series::kBadPrecision:
            what = "the precision is not -6..6";
            break;
        case series::kUndecodableBlock:
            what = "a stored block cannot be decoded, so it is not written over";
            break;
        // Catches any status not listed above, so the message is never empty.
        default:
            what = "the values could not be stored";
            break;
    }
    return what + " (status " + std::to_string(status) + ")";
}

}  // namespace kavri::rbxmnt
