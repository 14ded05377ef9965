// kavri-figures: figures and an HTML page from a kavri results file.
#include <iostream>

#include "figures/program.h"
#include "figures/text_metrics.h"
#include "platform/held_signals.h"

int main(int argc, char** argv) {
    // A file-size limit shows as a failed write, reported, not a death.
    kavri::held_signals::install();
    std::vector<std::string> args(argv + 1, argv + argc);
    const int status = kavri::figures::runFigures(args, std::cout, std::cerr);
    kavri::figures::releaseFonts();
    std::cout.flush();
    return std::cout.good() ? status : 1;
}
