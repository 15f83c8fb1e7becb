// Desktop host of the game: the stand-in for the phone (see app/GameHost.h; `game_host
// --help` lists the options).
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The engine's log goes to stderr, beside the report on stdout.
    eng::set_log_echo(true);
    // The host is the one place that reads the system's clock.
    eng::clock().set_wall_seconds(std::chrono::duration_cast<std::chrono::seconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count());
    return GameHost::run(args, std::cout, std::cerr);
}
