// The arguments of a subcommand: positional ones and --options, each option
// with a fixed number of values ("--start DATE TIME" has two). An option
// may also be written --name=value when it takes one value; "--" ends the
// options.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kavri::rbxmnt {

struct KnownOption {
    std::string name;  // without the leading "--"
    int values = 0;
};

class Arguments {
  public:
    // Throws UsageError for an unknown option, one given twice, or one
    // without its values.
    Arguments(const std::vector<std::string>& args, const std::vector<KnownOption>& known);

    const std::vector<std::string>& positionals() const { return positionals_; }
    bool has(std::string_view name) const;
    // The values of an option that was given.
    const std::vector<std::string>& values(std::string_view name) const;
    // Its one value, or fallback when it was not given.
    std::string value(std::string_view name, std::string_view fallback) const;

    // Throws UsageError unless there are exactly these positional arguments.
    void expectPositionals(const std::vector<std::string>& names) const;

  private:
    std::vector<std::string> positionals_;
    std::map<std::string, std::vector<std::string>, std::less<>> options_;
};

// An integer argument (the whole text), or UsageError naming the option.
int parseInteger(std::string_view text, std::string_view what);

}  // namespace kavri::rbxmnt
