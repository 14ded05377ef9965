// The exporter interface: one output of the program (the punch cards, the
// database file, the results file, ...). The driver hands each basin's
// results to every entry of the run's list, in the list's order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "records/basin_results.h"
#include "records/context.h"

namespace kavri {

class Exporter {
  public:
    Exporter() = default;
    Exporter(const Exporter&) = delete;
    Exporter& operator=(const Exporter&) = delete;
    virtual ~Exporter() = default;

    // A basin whose hyetograph was made, handed over before the pass's error
    // summary so that what an output prints keeps its place in the report.
    // It may note what it wrote in the results.
    virtual void hyetographMade(ProgramContext& /*ctx*/, BasinResults& /*results*/) {}

    // The basin pass has ended, also when the run stops in it: all it read
    // (results.input) and computed, with what the outputs before noted.
    virtual void passEnded(ProgramContext& /*ctx*/, const BasinResults& /*results*/) {}

    // The run has ended with exitStatus. Returns what went wrong (a sentence
    // for standard error), or an empty text.
    virtual std::string runEnded(const ProgramContext& /*ctx*/, int /*exitStatus*/) { return {}; }
};

using ExporterList = std::vector<std::unique_ptr<Exporter>>;

}  // namespace kavri
