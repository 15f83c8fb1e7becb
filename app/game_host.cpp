// Desktop host of the game. Until the game's own scenes exist it only checks the build.
#include <cstdio>

int main() {
    std::puts("game host: nothing to run yet");
    return 0;
}
