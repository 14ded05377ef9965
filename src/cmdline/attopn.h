// Opening the unit on the name that ATTACH chose, with the dialogues for a
// new file that exists and an old file that is missing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/unit_table.h"

namespace kavri {

// The unit to open and how: its keyword in messages, the status, access and
// form letters, the record length, whether dialogues are allowed and whether
// the name is the default.
struct AttopnRequest {
    int16_t unit = 0;
    std::string_view keyword{};
    char statusLetter = 'U';
    char accessLetter = 'S';
    int16_t recordLength = 0;
    char formLetter = 'F';
    bool promptAllowed = false;
    bool isDefault = false;
};

// ATTOPN: ATTach OPeN.
// Connects unit to name. statusLetter N, O, S or U (other letters are U),
// accessLetter S or D, formLetter F or U. A name starting with "+" appends:
// the "+" is removed and the unit is placed after the file's last record.
// Status N with an existing file asks whether to overwrite it or for another
// name; status O with a missing file asks for another name; both only when
// promptAllowed and the name is not the default (isDefault) or the console.
// The open itself keeps an existing file and creates a missing one; a
// created file is announced unless it is the default. A name typed by the
// user replaces name. ISTAT is set to the error number when the open fails
// (the unit is then not connected). Messages and answers use the console of
// units. Direct access and unformatted files are not kept by this platform's
// units: opening one fails.
//
// Stops the run (ProgramStop, exit status 2) on an append to a direct-access
// file, and when the console's input ends while a dialogue waits for an
// answer; the file is then left as it was.
void ATTOPN(UnitTable& units, const AttopnRequest& request, std::string& name, int16_t& ISTAT);

// The error number of an open this platform cannot do (direct access or
// unformatted): the system's "invalid argument".
inline constexpr int kUnsupportedOpenError = 22;

}  // namespace kavri
