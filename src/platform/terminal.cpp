/*
 * Treats an isatty result other than 1, as for a pipe, as no terminal.
 */
#include "platform/terminal.h"

#include <unistd.h>

namespace kavri {

bool standardInputIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}

}  // namespace kavri
