/*
 * Finds the file name or character string for each of the program's units and opens the files. The
 * first ATTACH reads the command line into state.substitutions; each call then takes its name from
 * there, from a prompt or from the default, and opens the file through ATTOPN or queues it for
 * openDeferred. ATTEND follows the last ATTACH and stops the program if a keyword was left
 * unclaimed. When help is asked for, ATTACH only prints table rows and ATTEND ends the run.
 */
#include "cmdline/attach.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>

#include "cmdline/abbreviation.h"
#include "cmdline/attach_options.h"
#include "cmdline/attach_status.h"
#include "cmdline/attopn.h"
#include "cmdline/command_line.h"
#include "cmdline/console_answer.h"
#include "cmdline/help_table.h"
#include "cmdline/keyword_hint.h"
#include "cmdline/limits.h"
#include "cmdline/stop_status.h"
#include "cmdline/upper_case.h"
#include "common/stop.h"
#include "common/text.h"

namespace kavri {

namespace {

// The result is a view into the caller's text and lasts no longer than it; text of blanks alone
// gives an empty view.
std::string_view trimmedRight(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string_view firstWord(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    const std::size_t end = text.find(' ', begin);
    return text.substr(begin, end == std::string_view::npos ? text.size() - begin : end - begin);
}

// Overwrites only the front of CNAME and keeps its length, so CNAME must be blank beforehand. With
// 8 blanks and the name CON, the result is CON and 5 blanks.
void setName(std::string& CNAME, std::string_view name) {
    const std::size_t n = std::min(CNAME.size(), name.size());
    CNAME.replace(0, n, name.substr(0, n));
}

struct Choice {
    std::string name;
    bool isDefault = false;
};

// The prompt: the typed answer, or the default for a blank answer,
// one whose first word is the default, or the end of the console's input.
Choice askUser(AttachState& state, UnitTable& units, std::string_view keyword, bool noOpen,
               const std::string& defaultName, int16_t& ISTAT) {
    units.consoleOut() << (noOpen ? " ENTER THE CHARACTER STRING FOR " : " ENTER THE FILENAME FOR ")
                       << keyword << " [" << defaultName << "] ";
    std::string answer;
    readConsoleAnswer(units, answer);
    // The answer takes an entry of its own while there is room; a full table
    // is never overrun.
    if (!state.substitutions.full()) state.substitutions.add("", answer);
    if (answer.empty() || firstWord(answer) == defaultName) return {defaultName, true};
    // Set only for a typed name; when the default is taken, ISTAT keeps the value it came in with.
    ISTAT = kStatusNameGiven;
    return {answer, false};
}

// How ATTOPN is to open a unit under a call's options.
AttopnRequest openRequest(int16_t unit, std::string_view keyword, const AttachOptions& options,
                          bool promptAllowed, bool isDefault) {
    // Used for immediate and deferred opens alike, so both treat a unit's options the same way.
    // The request holds keyword as a view, so its text must outlive the ATTOPN call.
    return {.unit = unit,
            .keyword = keyword,
            .statusLetter = options.status,
            .accessLetter = options.access,
            .recordLength = options.recordLength,
            .formLetter = options.form,
            .promptAllowed = promptAllowed,
            .isDefault = isDefault};
}

}  // namespace

// Gives default names one form: STDIN and STDOUT become CON, and a number after SCRATCH becomes an
// extension of at least three digits. SCRATCH7 gives SCRATCH.007 and SCRATCH1234 gives
// SCRATCH.1234. Other names lose only their trailing blanks.
std::string normalisedDefault(std::string_view defaultName) {
    const std::string_view name = trimmedRight(defaultName);
    if (name == "STDIN" || name == "STDOUT") return "CON";
    constexpr std::string_view kScratch = "SCRATCH";
    if (name.size() > kScratch.size() && name.starts_with(kScratch)) {
        const std::string_view digits = name.substr(kScratch.size());
        unsigned long n = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // Both tests are needed: the error covers a missing or too large number, the end pointer
        // covers trailing characters. SCRATCH7A therefore stays as it is.
        if (error == std::errc() && end == digits.data() + digits.size()) {
            std::string number = std::to_string(n);
            if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
            return "SCRATCH." + number;
        }
    }
    return std::string(name);
}

// ISTAT is read as well as written: after the first call, the value the caller passes in decides
// whether the command line is searched. CNAME must come in with the length the caller allows for a
// name, and it keeps that length.
void ATTACH(AttachState& state, UnitTable& units, const AttachRequest& request, std::string& CNAME,
            int16_t& ISTAT) {
    const int16_t IUNIT = request.IUNIT;
    const std::string_view KEYWORD = request.KEYWORD;
    const std::string_view DEFAULT = request.DEFAULT;
    const std::string_view OPTIONS = request.OPTIONS;
    std::ostream& out = units.consoleOut();
    const std::string_view keywordShown = trimmedRight(KEYWORD);
    const std::string keyword = toUpperCase(keywordShown);
    const std::string defaultName = normalisedDefault(DEFAULT);
    CNAME.assign(CNAME.size(), ' ');

    Abbreviation abbreviation;
    if (state.firstCall) {
        ISTAT = readCommandLine(state.commandTail, state.substitutions);
        if (ISTAT == kStatusHelp || ISTAT == kStatusHelpWithVersion) {
            state.helpRequested = true;
            if (!state.title.empty()) out << state.title << '\n';
            if (ISTAT == kStatusHelpWithVersion) out << kAttachVersionLine << '\n';
            writeHelpHeading(units.console());
        }
    } else {
        // Must run before the keyword joins callKeywords below, or it would collide with itself.
        abbreviation = shortestAbbreviation(keyword, state.callKeywords);
        if (abbreviation.collision) writeAbbreviationWarning(out);
    }
    state.callKeywords.push_back(keyword.substr(0, kCallKeywordLength));

    // Parsed in help mode too, because the help row shows noOpen.
    const AttachOptions options = parseAttachOptions(OPTIONS, out);

    // In help mode no name is chosen and nothing is opened, so CNAME stays blank.
    if (state.helpRequested) {
        writeHelpRow(units.console(), {.unit = IUNIT,
                                       .noOpen = options.noOpen,
                                       .keyword = keywordShown,
                                       .abbreviation = std::string_view(keyword).substr(
                                           0, static_cast<std::size_t>(abbreviation.length)),
                                       .maxLength = static_cast<int>(CNAME.size()),
                                       .defaultName = defaultName});
    } else {
        Choice choice;
        bool found = false;
        if (ISTAT > kStatusEmptyCommandLine) {
            if (const auto index = state.substitutions.find(keyword, abbreviation.length)) {
                choice.name = state.substitutions.entry(*index).value;
                // Marks the entry as used, so that ATTEND does not report its keyword as
                // unrecognized.
                state.substitutions.claim(*index);
                ISTAT = kStatusNameGiven;
                found = true;
            } else {
                // Provisional: a name typed at the prompt below replaces it with kStatusNameGiven.
                ISTAT = kStatusDefaultUsed;
            }
        }
        if (!found) {
            if (options.prompt == 'Y' && state.mayPrompt()) {
                choice = askUser(state, units, keywordShown, options.noOpen, defaultName, ISTAT);
            } else {
                choice = {defaultName, true};
            }
        }
        // The caller's name holds at most its own length: that is the name used.
        choice.name.resize(std::min(choice.name.size(), CNAME.size()));
        if (!options.noOpen && state.deferOpens) {
            // The keyword is copied into a string because the request's text need not last until
            // openDeferred runs. ISTAT and CNAME go back without any result of the open.
            state.deferred.push_back(
                {IUNIT, std::string(keywordShown), choice.name, options, choice.isDefault});
        } else if (!options.noOpen) {
            ATTOPN(units,
                   openRequest(IUNIT, keywordShown, options, state.mayPrompt(), choice.isDefault),
                   choice.name, ISTAT);
            // Cut again in case ATTOPN put a longer name in place of the one it was given.
            choice.name.resize(std::min(choice.name.size(), CNAME.size()));
        }
        setName(CNAME, choice.name);
    }

    if (state.firstCall) {
        // This is the status the first call ends with, after any prompt, not simply what
        // readCommandLine returned.
        state.commandLineStatus = ISTAT;
        state.firstCall = false;
    }
    // A name typed at a prompt raises ISTAT, so the next call may search a command line that held
    // nothing and report the default as used. This gives such a caller the command line's own
    // status again.
    if (state.commandLineStatus <= kStatusEmptyCommandLine && ISTAT == kStatusDefaultUsed) {
        ISTAT = state.commandLineStatus;
    }
}

// Opens the queued files in the order of their ATTACH calls. Each status is local and goes no
// further, and the queue is emptied so that a second call opens nothing twice.
void openDeferred(AttachState& state, UnitTable& units) {
    for (DeferredOpen& open : state.deferred) {
        int16_t status = 0;
        ATTOPN(
            units,
            openRequest(open.unit, open.keyword, open.options, state.mayPrompt(), open.isDefault),
            open.name, status);
    }
    state.deferred.clear();
}

// Call this after the last ATTACH: a keyword is claimed only by its own call, so an earlier check
// would refuse keywords meant for later units.
void ATTEND(AttachState& state, UnitTable& units) {
    if (state.helpRequested) {
        writeHelpFootnotes(units.console());
        throw ProgramStop(kPlainStopMessage, kExitStatusHelp);
    }
    // The refusal is trouble: standard error, where a redirected report does
    // not hide it.
    std::ostream& err = units.consoleErr();
    const std::vector<std::string> unclaimed = state.substitutions.unclaimedKeywords();
    for (const std::string& keyword : unclaimed) {
        err << " UNRECOGNIZED KEYWORD - " << keyword << '\n';
        const std::optional<std::string> near = nearKeyword(trimRight(keyword), state.callKeywords);
        if (near) err << "kavri: " << trimRight(keyword) << ": did you mean " << *near << "?\n";
    }
    // Thrown after the loop, so one run lists all the unclaimed keywords.
    if (!unclaimed.empty()) throw ProgramStop(kPlainStopMessage, kExitStatusRefused);
}

// Must come before the first ATTACH, which is where the help output prints the title. The text is
// copied, so the caller's need not last.
void ATTTIT(AttachState& state, std::string_view TITLE) {
    state.title = std::string(TITLE);
}

}  // namespace kavri
