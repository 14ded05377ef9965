// The reason when --basin names no basin: the tools' one message for it.
#pragma once

#include "results/basin_names.h"

namespace kavri::figures {

using results::noBasinNamed;

}  // namespace kavri::figures
