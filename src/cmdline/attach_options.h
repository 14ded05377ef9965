// The per-call option string of ATTACH ("NOP,P=Y,S=N", "A=D/128", ...).
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

namespace kavri {

struct AttachOptions {
    bool noOpen = false;         // NOP: only return the chosen name
    char prompt = 'N';           // P=: Y asks the user when the keyword is not given
    char status = 'U';           // S=: N, O, S or U (any other letter is U)
    char access = 'S';           // A=: S sequential, D direct
    int16_t recordLength = 512;  // A=D/n: record length for direct access
    char form = 'F';             // F=: F formatted, U unformatted
};

// Parses the option string. A value not allowed for P=, A= or F= keeps the
// default and writes " UNRECOGNIZED ARGUMENT: [..] IN CALL TO ATTACH. DEFAULT
// USED.)" to messages; other words are ignored.
AttachOptions parseAttachOptions(std::string_view options, std::ostream& messages);

}  // namespace kavri
