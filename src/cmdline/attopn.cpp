#include "cmdline/attopn.h"

#include <cstring>
#include <ostream>

#include "cmdline/console_answer.h"
#include "cmdline/stop_status.h"
#include "common/format.h"
#include "common/stop.h"
#include "platform/io_unit.h"
#include "platform/unit_format.h"

namespace kavri {

namespace {

std::string_view trimmedName(std::string_view name) {
    const std::size_t end = name.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1);
}

// The console's input ended in the middle of a dialogue: stop before
// anything is opened, created or overwritten.
[[noreturn]] void noAnswer(std::ostream& out, std::string_view keyword) {
    out << " NO ANSWER FOR " << trimmedName(keyword)
        << " (END OF CONSOLE INPUT): FILE LEFT AS IT WAS\n";
    throw ProgramStop(kPlainStopMessage, kExitStatusRefused);
}

void askNewName(UnitTable& units, std::string_view keyword, std::string_view question,
                std::string& name) {
    units.consoleOut() << question;
    if (!readConsoleAnswer(units, name)) noAnswer(units.consoleOut(), keyword);
}

// Status NEW and the file exists: overwrite it, or take another name, until
// the name is acceptable.
void confirmNew(UnitTable& units, std::string_view keyword, std::string& name, bool& exists) {
    std::ostream& out = units.consoleOut();
    while (exists) {
        out << " [" << trimmedName(name) << "] ALREADY EXISTS...DO YOU WISH TO OVERWRITE IT? ";
        std::string answer;
        std::string line;
        if (!units.console().readRecord(line)) {
            out << '\n';
            noAnswer(out, keyword);
        }
        answer = line.substr(0, 3);
        if (!answer.empty() && answer[0] == 'Y') return;
        if (!answer.empty() && answer[0] == 'N') {
            askNewName(units, keyword, " ENTER NEW FILE NAME: ", name);
            exists = fileExists(name);
            if (isConsoleName(name)) return;
            continue;
        }
        out << " UNRECOGNIZED RESPONSE\n";
    }
}

// Status OLD and the file is missing: ask for another name until one exists.
void findOld(UnitTable& units, std::string_view keyword, std::string& name, bool& exists) {
    std::ostream& out = units.consoleOut();
    while (!exists) {
        out << " OPEN STATUS IS OLD BUT FILE [" << trimmedName(name) << "] DOES NOT EXIST\n\n";
        askNewName(units, keyword, " ENTER ANOTHER FILE NAME: ", name);
        exists = fileExists(name);
    }
}

}  // namespace

void ATTOPN(UnitTable& units, const AttopnRequest& request, std::string& name, int16_t& ISTAT) {
    const int16_t unit = request.unit;
    const std::string_view keyword = request.keyword;
    const char statusLetter = request.statusLetter;
    const char accessLetter = request.accessLetter;
    const char formLetter = request.formLetter;
    const bool promptAllowed = request.promptAllowed;
    const bool isDefault = request.isDefault;
    std::ostream& out = units.consoleOut();
    const bool direct = accessLetter == 'D';
    const bool formatted = formLetter != 'U';
    const bool scratch = statusLetter == 'S';

    const bool append = !name.empty() && name.front() == '+';
    if (append) {
        name.erase(0, 1);
        if (direct) {
            out << " ERROR ** CANNOT APPEND TO A DIRECT ACCESS FILE: " << trimmedName(name) << '\n';
            throw ProgramStop(kPlainStopMessage, kExitStatusRefused);
        }
    }

    bool exists = fileExists(name);
    const bool mayAsk = promptAllowed && !isDefault && !isConsoleName(name);
    if (statusLetter == 'N' && !append && mayAsk) confirmNew(units, keyword, name, exists);
    if (statusLetter == 'O' && promptAllowed) findOld(units, keyword, name, exists);

    // The unknown status keeps an existing file and creates a missing one,
    // so NEW and OLD act only through the dialogues above.
    int error = 0;
    if (direct || !formatted) {
        error = kUnsupportedOpenError;
    } else if (scratch) {
        error = units.open(unit, "", OpenStatus::Scratch);
    } else {
        error = units.open(unit, trimmedName(name), OpenStatus::Unknown);
    }
    if (error > 0) {
        static const Format failed =
            Format::constant("(' : ERROR: NUMBER ',I5,' WHILE TRYING TO OPEN UNIT',I4)");
        for (const std::string& line : failed.write({int32_t{error}, int32_t{unit}})) {
            units.consoleErr() << line << '\n';
        }
        units.consoleErr() << " : " << trimmedName(name) << ": " << std::strerror(error) << '\n';
        ISTAT = static_cast<int16_t>(error > INT16_MAX ? INT16_MAX : error);
        return;
    }

    // A scratch file has no name: nothing of that name was generated.
    if (!exists && !isDefault && !scratch) {
        out << " : WARNING: FILE GENERATED -- " << trimmedName(name) << '\n';
    }
    if (append) {
        if (isDefault && exists) {
            out << " DATA WILL BE APPENDED TO THE DEFAULT FILE: " << trimmedName(name) << '\n';
        }
        SKPEND(units.at(unit));
    }
}

}  // namespace kavri
