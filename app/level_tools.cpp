// The level designers' command line: runs one level-authoring tool on an asset folder and a
// writable folder (see tools/LevelToolsCommand.h).
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "tools/LevelToolsCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The program is the one place that reads the system's clock; the tools seed from it.
    eng::clock().set_wall_seconds(std::chrono::duration_cast<std::chrono::seconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count());
    return LevelToolsCommand::run(args, std::cout, std::cerr);
}
