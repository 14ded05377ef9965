/*
 * Turns the recorded text into a spatial reference: text starting with EPSG: is read as a code,
 * other text as WKT, and whatever fails to import ends in a BasinError.
 */
#include "basin/source_crs.h"

#include "basin/errors.h"
#include "basin/gdal_session.h"

namespace kavri::basin {

OGRSpatialReference sourceCrs(const std::string& text, const std::string& where) {
    OGRSpatialReference crs;
    CPLErrorReset();
    OGRErr status = OGRERR_FAILURE;
    if (text.rfind("EPSG:", 0) == 0) {
        const std::string digits = text.substr(5);
        // At most nine digits, so std::stoi cannot overflow an int; otherwise `status` keeps its
        // initial failure.
        if (!digits.empty() && digits.size() < 10 &&
            digits.find_first_not_of("0123456789") == std::string::npos) {
            status = crs.importFromEPSG(std::stoi(digits));
        }
    } else {
        status = crs.importFromWkt(text.c_str());
    }
    if (status != OGRERR_NONE) {
        throw BasinError(where + ": the coordinate system '" + text +
                         "' of its georeference is unknown" + withGdalReason());
    }
    useEastNorth(crs);
    return crs;
}

}  // namespace kavri::basin
