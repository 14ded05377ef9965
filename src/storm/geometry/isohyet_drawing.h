// Where an isohyet is drawn while its area within the basin is computed.
#pragma once

namespace kavri {

class IsohyetDrawing {
  public:
    // A chord of an elliptic arc that closes the part inside the basin.
    virtual void chord(float x0, float y0, float x1, float y1) = 0;
    // The ellipse x^2/A^2 + y^2/B^2 = 1, wholly inside the basin.
    virtual void wholeEllipse(float A, float B) = 0;

  protected:
    IsohyetDrawing() = default;
    IsohyetDrawing(const IsohyetDrawing&) = default;
    IsohyetDrawing& operator=(const IsohyetDrawing&) = default;
    ~IsohyetDrawing() = default;
};

}  // namespace kavri
