// The database file's series of each basin's hyetograph (WRRBX), when the
// pass had a ZW card.
#pragma once

#include "dbstore/library_state.h"
#include "export/exporter.h"

namespace kavri {

class DatabaseExporter : public Exporter {
  public:
    explicit DatabaseExporter(LibraryState& lib) : lib_(lib) {}

    // With ZWSEEN: WRRBX of the NORD values, the basin name and the
    // interval's whole minutes; where it went goes to results.database.
    // Then the same for each subbasin's hyetograph, under B = its name, the
    // other parts as the basin's.
    void hyetographMade(ProgramContext& ctx, BasinResults& results) override;

  private:
    LibraryState& lib_;
};

}  // namespace kavri
