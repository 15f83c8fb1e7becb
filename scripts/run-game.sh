#!/usr/bin/env bash
# Builds the game in Release and runs its main job on the headless host.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build-release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target game_host level_tools
"$build/app/game_host" "$@"
# Until the game has a main run of its own, the run also lists the features of every level
# of the game's level set (level_tools prints where it wrote them).
features="$build/level-features"
mkdir -p "$features"
"$build/app/level_tools" features assets "$features"
