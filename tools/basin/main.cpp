// The program kavri-basin: basin outlines of GIS layers as boundary cards,
// and the storms of kavri's results file as GIS layers.
#include <iostream>
#include <string>
#include <vector>

#include "basin/commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return kavri::basin::runKavriBasin(args, std::cout, std::cerr);
}
