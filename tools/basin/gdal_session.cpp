/*
 * Sets GDAL up for the commands and wraps its error text and raw pointers, so that a failed
 * transformation becomes a BasinError with a reason and a made one is destroyed by its owner.
 */
#include "basin/gdal_session.h"

#include <cpl_error.h>
#include <gdal.h>

#include "basin/errors.h"

namespace kavri::basin {

void startGdal() {
    CPLSetErrorHandler(CPLQuietErrorHandler);
    GDALAllRegister();
}

std::string gdalReason() {
    const char* message = CPLGetLastErrorMsg();
    return message ? std::string(message) : std::string();
}

std::string withGdalReason() {
    const std::string reason = gdalReason();
    return reason.empty() ? std::string() : ": " + reason;
}

void useEastNorth(OGRSpatialReference& crs) {
    crs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
}

void TransformDeleter::operator()(OGRCoordinateTransformation* t) const {
    OGRCoordinateTransformation::DestroyCT(t);
}

Transform makeTransform(const OGRSpatialReference& from, const OGRSpatialReference& to) {
    // An error left by an earlier call would otherwise be quoted as the reason for this failure.
    CPLErrorReset();
    Transform t(OGRCreateCoordinateTransformation(&from, &to));
    if (!t) {
        throw BasinError("no coordinate transformation between the coordinate systems" +
                         withGdalReason());
    }
    return t;
}

}  // namespace kavri::basin
