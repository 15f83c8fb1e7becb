// The level designers' command line: runs one level-authoring tool on an asset folder and a
// writable folder (see tools/LevelToolsCommand.h).
#include <iostream>
#include <string>
#include <vector>

#include "tools/LevelToolsCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return LevelToolsCommand::run(args, std::cout, std::cerr);
}
