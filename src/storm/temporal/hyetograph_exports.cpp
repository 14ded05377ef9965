#include "storm/temporal/hyetograph_exports.h"

namespace kavri {

HyetographExports builtHyetographExports() {
    return {};  // WRRBX joins here once the database write is built
}

}  // namespace kavri
