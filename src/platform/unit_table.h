// The unit table: unit numbers (6, 7, 8, 20, 52, any other) and the units
// connected to them. The program context owns one; tests make their own. The
// console's streams are given to the table, so that a run's dialogues can be
// driven by strings. Trouble (stop messages, warnings, the closing summary)
// goes to the console's error stream.
#pragma once

#include <array>
#include <iosfwd>
#include <map>
#include <memory>
#include <string_view>

#include "common/format.h"
#include "platform/io_unit.h"

namespace kavri {

class UnitTable {
  public:
    // The console reads standard input and writes standard output; its
    // error stream is standard error.
    UnitTable();
    UnitTable(std::istream& consoleIn, std::ostream& consoleOut);
    UnitTable(std::istream& consoleIn, std::ostream& consoleOut, std::ostream& consoleErr);
    ~UnitTable();
    UnitTable(const UnitTable&) = delete;
    UnitTable& operator=(const UnitTable&) = delete;

    // Connects unit to the file name with the status and blank handling; the
    // name "CON" is the console (except for a scratch file, which has no
    // name). A unit that is connected already is closed first (kept).
    // Returns 0, or the system's error number and leaves the unit unconnected.
    int open(int unit, std::string_view name, OpenStatus status,
             BlankMode blanks = BlankMode::Null);

    // Closes unit; closing a unit that is not connected does nothing. 0 or the
    // system's error number.
    int close(int unit, CloseStatus status = CloseStatus::Keep);

    // Flushes unit (see IoUnit::flush); a unit that is not connected has
    // nothing to flush. 0 or the system's error number.
    int flush(int unit);

    // Closes every unit (kept; scratch files removed).
    void closeAll();

    // The unit connected to the number, or nullptr.
    IoUnit* find(int unit);
    bool isOpen(int unit) const;

    // The unit connected to the number; a unit that is not connected is an
    // I/O error that ends the run (IoRuntimeError).
    IoUnit& at(int unit);

    // The console as a unit of its own, for prompts, answers and messages.
    IoUnit& console() { return *console_; }
    std::istream& consoleIn() { return in_; }
    std::ostream& consoleOut() { return out_; }
    std::ostream& consoleErr() { return err_; }

  private:
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<IoUnit> console_;
    std::map<int, std::unique_ptr<IoUnit>> units_;
    // The connected units of the usual small numbers, looked up without
    // the map (the map owns them).
    static constexpr int kDirectUnits = 100;
    std::array<IoUnit*, kDirectUnits> direct_{};
    void remember(int unit, IoUnit* connected);
};

}  // namespace kavri
