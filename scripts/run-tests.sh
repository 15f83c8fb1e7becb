#!/usr/bin/env bash
# Checks the include directions of the layers, then builds everything from clean with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
# A wrong-way include fails the run before anything is built.
bash scripts/check-layers.sh
bash scripts/setup.sh
build=build-test
rm -rf "$build"
jobs=$(nproc)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON -DGAME_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"
# Benchmarks are built above so they keep compiling; they are not timed here.
# Bounded fuzz runs of the parsers first, so the test runner's summary closes the output.
if [ -x scripts/run-fuzz.sh ]; then bash scripts/run-fuzz.sh; fi
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 600)
