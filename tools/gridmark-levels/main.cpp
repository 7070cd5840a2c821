// gridmark-levels: checks the puzzle sources, builds the property lists, prints statistics.
#include <iostream>
#include <string>
#include <vector>

#include "tools/gridmark-levels/lib/LevelsTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return gridmark::levels::RunLevelsTool(args, std::cout, std::cerr);
}
