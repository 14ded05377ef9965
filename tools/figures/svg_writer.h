// A scene as an SVG document. Ids get the prefix, so that several figures
// can stand inline in one HTML page without their ids meeting.
#pragma once

#include <string>

#include "figures/scene.h"

namespace kavri::figures {

// The document; inline leaves out the XML declaration.
std::string svgDocument(const Scene& scene, const std::string& idPrefix, bool inlineSvg = false);

}  // namespace kavri::figures
