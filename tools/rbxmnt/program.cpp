/*
 * Runs one command line and returns its exit status. The message level is taken out first, the
 * first argument left is the command, and help and version are answered here before the table of
 * runners is consulted. Runners report failure by their return value or by throwing, and the
 * handlers at the end turn exceptions into a message on err and a status.
 */
#include "rbxmnt/program.h"

#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <ostream>

#include "common/stop.h"
#include "dbstore/library_state.h"
#include "rbxmnt/arguments.h"
#include "rbxmnt/commands.h"
#include "rbxmnt/errors.h"
#include "rbxmnt/usage.h"

namespace kavri::rbxmnt {

namespace {

using Runner = std::function<int(const Args&, Streams&)>;

// Built on the first call and shared afterwards; a name missing from this table is reported as an
// unknown command.
const std::map<std::string, Runner, std::less<>>& commands() {
    static const std::map<std::string, Runner, std::less<>> table = {
        {"catalog", runCatalog}, {"print", runPrint},     {"import", runImport},
        {"check", runCheck},     {"squeeze", runSqueeze},
    };
    return table;
}

bool isHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

// Takes --message-level wherever it stands; the rest is the command's.
Args withoutMessageLevel(const Args& args, int& level) {
    Args rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (args[i] == "--message-level") {
            if (i + 1 == args.size()) throw UsageError("option --message-level needs 1 value");
            // The next argument is taken as the value whatever it looks like, even --help.
            value = args[++i];
        } else if (args[i].starts_with("--message-level=")) {
            value = args[i].substr(args[i].find('=') + 1);
        } else {
            rest.push_back(args[i]);
            continue;
        }
        // When the option is repeated, the last value wins, though each one must be valid.
        level = parseInteger(value, "--message-level");
        // The upper limit is there because LibrarySession narrows the level to 16 bits.
        if (level < 0 || level > std::numeric_limits<int16_t>::max()) {
            throw UsageError("--message-level must be 0 or more");
        }
    }
    return rest;
}

}  // namespace

int runRbxmnt(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err) {
    // Declared outside the try so that the usage handler can name the command in its message.
    std::string command;
    try {
        int level = 0;
        Args rest = withoutMessageLevel(args, level);
        if (rest.empty()) throw UsageError("no command given");
        command = rest.front();
        rest.erase(rest.begin());
        if (isHelp(command)) {
            out << programUsage();
            return kExitSuccess;
        }
        if (command == "--version") {
            out << kVersionLine << '\n';
            return kExitSuccess;
        }
        const auto it = commands().find(command);
        if (it == commands().end()) {
            const std::string unknown = command;
            // Cleared so that the hint reads 'rbxmnt --help' and does not suggest help for a
            // command that does not exist; the name is copied first for the message.
            command.clear();
            throw UsageError("unknown command " + unknown);
        }
        // Help is looked for anywhere after the command, before the runner sees its arguments, so
        // it works even when the others are incomplete.
        if (std::any_of(rest.begin(), rest.end(), isHelp)) {
            out << commandUsage(command);
            return kExitSuccess;
        }
        Streams io{in, out, err, level};
        return it->second(rest, io);
    } catch (const UsageError& e) {
        err << "rbxmnt: " << (command.empty() ? "" : command + ": ") << e.what() << '\n'
            << "Try 'rbxmnt " << (command.empty() ? "" : command + " ") << "--help'.\n";
        return kExitUsage;
    } catch (const SignalStop& e) {
        // A signal held while a file was changed, once the file is sound.
        err << "rbxmnt: " << e.what() << '\n';
        return e.exitStatus();
    } catch (const CommandError& e) {
        err << "rbxmnt: " << e.what() << '\n';
        return kExitFailure;
    } catch (const AbortRun&) {
        err << "rbxmnt: the database library stopped; its messages are above\n";
        return kExitFailure;
    } catch (const std::exception& e) {
        // Comes last, as the general case after the more specific handlers.
        err << "rbxmnt: internal error: " << e.what() << '\n';
        return kExitFailure;
    }
}

}  // namespace kavri::rbxmnt
