#!/usr/bin/env bash
# Builds the game in Release and runs its main job on the headless host.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build-release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target game_host
"$build/app/game_host" "$@"
