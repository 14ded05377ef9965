// The commands of kavri-basin. Each writes its product (the cards, or
// the layers) and reports on `err`; each throws UsageError or BasinError.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "basin/arguments.h"
#include "basin/grid_arguments.h"

namespace kavri::basin {

void runCards(const CardsOptions& options, std::ostream& out, std::ostream& err);
void runIsohyets(const IsohyetsOptions& options, std::ostream& err);
void runGrid(const GridOptions& options, std::ostream& err);

// The program: the command line without the program's name; the exit status.
int runKavriBasin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kavri::basin
