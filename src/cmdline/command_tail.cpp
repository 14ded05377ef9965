/*
 * Rebuilds one line from arguments that the shell has already split and stripped of quotes, adding
 * quotes again where a blank would make the reader cut a value short. Each argument is handled
 * separately, then appended to the tail.
 */
#include "cmdline/command_tail.h"

namespace kavri {

namespace {

bool needsQuotes(std::string_view text) {
    return text.find(' ') != std::string_view::npos;
}

std::string quoted(std::string_view text) {
    if (!needsQuotes(text)) return std::string(text);
    char quote = '"';
    if (text.find('"') != std::string_view::npos) {
        if (text.find('\'') != std::string_view::npos) return std::string(text);
        quote = '\'';
    }
    // The value my deck becomes "my deck", two characters longer, which the reserve covers.
    std::string out;
    out.reserve(text.size() + 2);
    out += quote;
    out += text;
    out += quote;
    return out;
}

std::string oneArgument(std::string_view argument) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) return quoted(argument);
    // Keep the keyword and any blanks around the "=" as typed; quote the value.
    std::size_t valueStart = equals + 1;
    while (valueStart < argument.size() && argument[valueStart] == ' ') ++valueStart;
    // The argument I= my deck gives I= "my deck", so the quote is the first non-blank after the
    // "=", where the reader looks for it.
    std::string out(argument.substr(0, valueStart));
    out += quoted(argument.substr(valueStart));
    return out;
}

}  // namespace

std::string joinCommandTail(std::span<const std::string_view> arguments) {
    std::string tail;
    for (std::string_view argument : arguments) {
        if (!tail.empty()) tail += ' ';
        tail += oneArgument(argument);
    }
    return tail;
}

}  // namespace kavri
