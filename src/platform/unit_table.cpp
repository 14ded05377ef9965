/*
 * Keeps the units in a map that owns them, with an array of plain pointers beside it for the
 * numbers 0 to 99. Opening and closing a unit update both, and find relies on their agreeing: for
 * a small number it trusts the array and does not look in the map. The console unit stands apart
 * from both, so closing all units leaves it usable.
 */
#include "platform/unit_table.h"

#include <iostream>
#include <string>

#include "platform/io_error.h"

namespace kavri {

UnitTable::UnitTable() : UnitTable(std::cin, std::cout, std::cerr) {}

UnitTable::UnitTable(std::istream& consoleIn, std::ostream& consoleOut)
    : UnitTable(consoleIn, consoleOut, std::cerr) {}

UnitTable::UnitTable(std::istream& consoleIn, std::ostream& consoleOut, std::ostream& consoleErr)
    : in_(consoleIn),
      out_(consoleOut),
      err_(consoleErr),
      console_(makeConsoleUnit(in_, out_, BlankMode::Null)) {}

UnitTable::~UnitTable() {
    closeAll();
}

int UnitTable::open(int unit, std::string_view name, OpenStatus status, BlankMode blanks) {
    // The old unit is closed before the new one is tried, so when the open fails the number has
    // neither.
    close(unit, CloseStatus::Keep);
    std::unique_ptr<IoUnit> connected;
    if (status != OpenStatus::Scratch && isConsoleName(name)) {
        connected = makeConsoleUnit(in_, out_, blanks);
    } else if (const int err = openFileUnit(name, status, blanks, connected); err != 0) {
        return err;
    }
    connected->setNumber(unit);
    remember(unit, connected.get());
    units_[unit] = std::move(connected);
    return 0;
}

int UnitTable::close(int unit, CloseStatus status) {
    const auto it = units_.find(unit);
    if (it == units_.end()) return 0;
    const int err = it->second->close(status);
    // The array entry is cleared before the erase destroys the unit, so that find cannot return a
    // dangling pointer.
    remember(unit, nullptr);
    units_.erase(it);
    return err;
}

int UnitTable::flush(int unit) {
    const auto it = units_.find(unit);
    return it == units_.end() ? 0 : it->second->flush();
}

void UnitTable::closeAll() {
    for (auto& [number, unit] : units_) unit->close(CloseStatus::Keep);
    units_.clear();
    direct_.fill(nullptr);
    out_.flush();
}

void UnitTable::remember(int unit, IoUnit* connected) {
    // Unit 99 gets an array entry; 100 or -1 is left to the map alone, which find then searches.
    if (unit >= 0 && unit < kDirectUnits) direct_[static_cast<std::size_t>(unit)] = connected;
}

IoUnit* UnitTable::find(int unit) {
    if (unit >= 0 && unit < kDirectUnits) return direct_[static_cast<std::size_t>(unit)];
    const auto it = units_.find(unit);
    return it == units_.end() ? nullptr : it->second.get();
}

bool UnitTable::isOpen(int unit) const {
    return units_.count(unit) != 0;
}

IoUnit& UnitTable::at(int unit) {
    IoUnit* connected = find(unit);
    if (connected == nullptr) {
        throw IoRuntimeError("I/O ERROR: UNIT " + std::to_string(unit) + " IS NOT CONNECTED");
    }
    return *connected;
}

}  // namespace kavri
