// The command tail: the program's arguments as the one line of text that the
// command-line reader splits.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kavri {

// Joins the arguments with single blanks. The shell has already split the
// line, so an argument may hold blanks: such a value is wrapped in quotes so
// that the reader keeps it whole. For keyword=value only the value is wrapped
// (I="my deck"), because the reader recognises quotes at the start of a
// value; an argument without "=" is wrapped whole. Double quotes are used
// unless the text holds one, then apostrophes; a text holding both cannot be
// quoted and is passed as it stands. Commas and "=" are left to the reader,
// as typed (OUTPUT=RPT.TXT,PUNCH=PI.TXT is two assignments).
std::string joinCommandTail(std::span<const std::string_view> arguments);

}  // namespace kavri
