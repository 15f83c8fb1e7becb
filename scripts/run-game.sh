#!/usr/bin/env bash
# Builds the game in Release and runs its main job on the headless host: the simulated player
# plays levels of set 001 and prints their transcripts. Without options, the first three
# levels; any options go to the host (game_host --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build-release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target game_host level_tools
if [ "$#" -eq 0 ]; then
  set -- --count 3
fi
exec "$build/app/game_host" "$@"
