// The help texts of rbxmnt and of each subcommand.
#pragma once

#include <string>
#include <string_view>

namespace kavri::rbxmnt {

std::string programUsage();

// The help of a subcommand; empty for a name that is none.
std::string commandUsage(std::string_view command);

inline constexpr std::string_view kVersionLine = "rbxmnt 0.1 (database files of version 6-FO)";

}  // namespace kavri::rbxmnt
