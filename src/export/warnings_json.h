// Warnings as a JSON array, one object each: the card, field, text as typed,
// value read, kind and message.
#pragma once

#include <vector>

#include "export/json_writer.h"
#include "records/input_log.h"

namespace kavri {

void writeWarnings(JsonWriter& json, const std::vector<LoggedWarning>& warnings);

}  // namespace kavri
