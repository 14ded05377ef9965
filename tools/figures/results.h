// What the figures read from a results file: the tools' document model and
// its reader, under the names the drawing code uses.
#pragma once

#include "results/document.h"
#include "results/results_reader.h"

namespace kavri::figures {

using results::Basin;
using results::BasinError;
using results::Boundary;
using results::Georeference;
using results::Hyetograph;
using results::Isohyet;
using results::Pmp;
using results::Point;
using results::Results;
using results::Run;
using results::ScanRow;
using results::Storm;
using results::Subbasin;
using results::Warning;

using results::parseResults;
using results::readResults;
using results::ResultsError;

}  // namespace kavri::figures
