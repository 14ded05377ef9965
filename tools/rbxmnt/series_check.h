// The checks of a regular time-series record against its pathname: a block
// the pathname names, as many values as that block holds, the internal
// header, and data words that hold those values (plain, with quality flags,
// or compressed with a header that decodes).
#pragma once

#include "rbxmnt/file_image.h"
#include "rbxmnt/findings.h"
#include "rbxmnt/record_info.h"

namespace kavri::rbxmnt {

void checkSeriesRecord(const FileImage& image, const RecordInfo& record, Findings& findings);

}  // namespace kavri::rbxmnt
