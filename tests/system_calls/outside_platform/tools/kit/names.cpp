// Calls of members and of the program's own functions are no system calls.
#include <fstream>
#include <string>

struct Store {
    int read(int n) { return n; }
};

int twice(std::ifstream& in, Store& store) {
    std::string line;
    in.read(line.data(), 0);
    return store.read(2) + std::stoi("0");
}
