/*
 * Builds the label from whatever authority the system names, not EPSG alone; the name stands by
 * itself unless both authority and code are there.
 */
#include "basin/crs_label.h"

namespace kavri::basin {

std::string crsLabel(const OGRSpatialReference& crs) {
    const char* authority = crs.GetAuthorityName(nullptr);
    const char* code = crs.GetAuthorityCode(nullptr);
    const char* name = crs.GetName();
    const std::string named = name && *name ? name : "a coordinate system without a name";
    if (authority && code) {
        return std::string(authority) + ":" + code + " (" + named + ")";
    }
    return named;
}

}  // namespace kavri::basin
