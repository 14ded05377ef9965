// The program kavri-basin: basin outlines of GIS layers as boundary cards,
// and the storms of kavri's results file as GIS layers.
#include <iostream>
#include <string>
#include <vector>

#include "basin/commands.h"
#include "platform/held_signals.h"

int main(int argc, char** argv) {
    // A file-size limit shows as a failed write, reported, not a death.
    kavri::held_signals::install();
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return kavri::basin::runKavriBasin(args, std::cout, std::cerr);
}
