// Whether standard input is a terminal, where a reader of the console may
// prompt.
#pragma once

namespace kavri {

bool standardInputIsTerminal();

}  // namespace kavri
