/*
 * Sorts a subcommand's words into positionals and options in one pass of the constructor, with the
 * list of known options deciding how many words each option takes. The other methods only read the
 * result: values is the lookup behind value, and expectPositionals checks the count afterwards.
 * Input that does not fit raises a UsageError with the reason.
 */
#include "rbxmnt/arguments.h"

#include <algorithm>
#include <charconv>

#include "rbxmnt/errors.h"

namespace kavri::rbxmnt {

namespace {

const KnownOption* findOption(const std::vector<KnownOption>& known, std::string_view name) {
    const auto it = std::find_if(known.begin(), known.end(),
                                 [&](const KnownOption& s) { return s.name == name; });
    return it == known.end() ? nullptr : &*it;
}

}  // namespace

Arguments::Arguments(const std::vector<std::string>& args, const std::vector<KnownOption>& known) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is positional. A negative number such as -5 is not: it needs "--" before it,
        // or a place among an option's values.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-' || arg == "-") {
            positionals_.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!arg.starts_with("--")) {
            throw UsageError("unknown option " + arg);
        }
        std::string name = arg.substr(2);
        std::vector<std::string> given;
        // Only the first = splits, so --name=a=b gives the value a=b.
        const std::size_t equals = name.find('=');
        if (equals != std::string::npos) {
            given.push_back(name.substr(equals + 1));
            name.resize(equals);
        }
        const KnownOption* option = findOption(known, name);
        if (option == nullptr) {
            throw UsageError("unknown option " + arg);
        }
        if (options_.count(option->name) != 0) {
            throw UsageError("option --" + option->name + " given twice");
        }
        if (!given.empty() && option->values != 1) {
            throw UsageError("option --" + option->name + " does not take the form --" +
                             option->name + "=VALUE");
        }
        // Words are taken as values whatever they look like, even with a leading dash. An option
        // that takes no values stores an empty list, which has() still finds.
        while (static_cast<int>(given.size()) < option->values) {
            if (++i >= args.size()) {
                throw UsageError("option --" + option->name + " needs " +
                                 std::to_string(option->values) +
                                 (option->values == 1 ? " value" : " values"));
            }
            given.push_back(args[i]);
        }
        options_[option->name] = std::move(given);
    }
}

bool Arguments::has(std::string_view name) const {
    return options_.find(name) != options_.end();
}

const std::vector<std::string>& Arguments::values(std::string_view name) const {
    // Static, so that the returned reference outlives the call.
    static const std::vector<std::string> none;
    const auto it = options_.find(name);
    return it == options_.end() ? none : it->second;
}

std::string Arguments::value(std::string_view name, std::string_view fallback) const {
    const std::vector<std::string>& v = values(name);
    // A given option without values also yields the fallback.
    return v.empty() ? std::string(fallback) : v.front();
}

void Arguments::expectPositionals(const std::vector<std::string>& names) const {
    if (positionals_.size() < names.size()) {
        // With one argument for two names, names[1] is the first one missing.
        throw UsageError("missing " + names[positionals_.size()]);
    }
    if (positionals_.size() > names.size()) {
        throw UsageError("unexpected argument " + positionals_[names.size()]);
    }
}

int parseInteger(std::string_view text, std::string_view what) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so 12x fails on ptr; a number too
    // large for int fails on ec. A leading plus or space is refused as well.
    if (text.empty() || ec != std::errc() || ptr != end) {
        throw UsageError(std::string(what) + " must be an integer, not \"" + std::string(text) +
                         "\"");
    }
    return value;
}

}  // namespace kavri::rbxmnt
