/*
 * Runs one command line from its first word to an exit code. General help and the version are
 * answered first, then help for a command, then the command itself. Exceptions from parsing or
 * running are caught here and become a message on `err` and a failure code.
 */
#include <algorithm>
#include <exception>

#include "basin/commands.h"
#include "basin/errors.h"
#include "basin/gdal_session.h"

namespace kavri::basin {

int runKavriBasin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        if (args.empty()) {
            throw UsageError("no command given");
        }
        const std::string& command = args.front();
        // Safe to step past the first argument, as an empty list has thrown above.
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (command == "--help" || command == "-h") {
            out << kUsage;
            return kExitSuccess;
        }
        if (command == "--version") {
            out << "kavri-basin 0.1\n";
            return kExitSuccess;
        }
        // Looked for before the options are parsed, so help is given even when the other options
        // are wrong. After an unknown command it does not count, and the error below is raised.
        const bool help = std::any_of(rest.begin(), rest.end(), [](const std::string& a) {
            return a == "--help" || a == "-h";
        });
        if (help && (command == "cards" || command == "isohyets" || command == "grid")) {
            out << (command == "cards"      ? kCardsHelp
                    : command == "isohyets" ? kIsohyetsHelp
                                            : kGridHelp);
            return kExitSuccess;
        }
        if (command == "cards") {
            // Options are parsed before GDAL is started, so a usage mistake costs no start-up; the
            // other two commands keep this order.
            const CardsOptions options = parseCardsOptions(rest);
            startGdal();
            runCards(options, out, err);
        } else if (command == "isohyets") {
            const IsohyetsOptions options = parseIsohyetsOptions(rest);
            startGdal();
            runIsohyets(options, err);
        } else if (command == "grid") {
            const GridOptions options = parseGridOptions(rest);
            startGdal();
            runGrid(options, err);
        } else {
            throw UsageError("unknown command " + command);
        }
        return kExitSuccess;
    } catch (const UsageError& e) {
        // Only mistakes in usage are followed by the usage text, and they have an exit code of
        // their own.
        err << "kavri-basin: " << e.what() << "\n" << kUsage;
        return kExitUsage;
    } catch (const BasinError& e) {
        err << "kavri-basin: " << e.what() << "\n";
        return kExitFailure;
    } catch (const std::exception& e) {
        err << "kavri-basin: " << e.what() << "\n";
        return kExitFailure;
    }
}

}  // namespace kavri::basin
