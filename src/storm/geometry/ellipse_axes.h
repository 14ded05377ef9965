// Where an isohyet's ellipse lies on the map: its major axis at the storm's
// orientation PHI (degrees clockwise from north), its minor axis the major
// axis turned a quarter counter-clockwise. The storm-centred frame of BNDXFM
// turns the map by this angle, and the drawings of the ellipse take their
// points from here, so that both mean the same ellipse.
#pragma once

namespace kavri {

// The major axis's angle in radians, counter-clockwise from east, brought
// into -pi/2..pi/2 (an axis has no sense), in single precision as the
// storm's frame uses it.
float majorAxisAngle(float PHI);

struct EllipsePoint {
    double x = 0.0;
    double y = 0.0;
};

// The point at parameter t (radians) of the ellipse of semi-axes A (major)
// and B about (XC, YC): (A cos t, B sin t) in the storm-centred frame, in
// the units of the centre and the semi-axes. t increasing runs
// counter-clockwise.
EllipsePoint ellipseMapPoint(double XC, double YC, double A, double B, float PHI, double t);

}  // namespace kavri
