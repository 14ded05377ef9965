// The program rbxmnt: maintenance of database files (catalog, print,
// import, check, squeeze). Data go to standard output, messages to standard
// error.
#include <iostream>
#include <string>
#include <vector>

#include "platform/held_signals.h"
#include "rbxmnt/program.h"

int main(int argc, char** argv) {
    // SIGINT, SIGTERM and SIGHUP end the program at once, except while it
    // changes a file, when they end it once the file is sound.
    kavri::held_signals::install();
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    // The library may print on std::cout; the session points that at
    // standard error, while data keep their own stream on standard output.
    std::ostream data(std::cout.rdbuf());
    const int status = kavri::rbxmnt::runRbxmnt(args, std::cin, data, std::cerr);
    data.flush();
    return status;
}
