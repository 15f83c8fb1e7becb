#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, AddressSanitizer, UBSan) in their own
# build folder and runs each for a bounded time. Fails when any target finds a crash, a leak,
# a hang or runaway memory; the input that did it is left in build-fuzz/artifacts/<target>/
# and belongs in the fuzz_regressions/ folder of the tests of the code it hit once fixed.
#
# Each fuzz/targets/<name>.cpp sets its own run in its header comment ("fuzz-seconds",
# "fuzz-max-len", "fuzz-seeds"); <name>.dict beside it is used as its dictionary.
#   FUZZ_TIME_SCALE=0.1 bash scripts/run-fuzz.sh   # shorter runs (a factor on every budget)
#   FUZZ_ONLY=fuzz_level bash scripts/run-fuzz.sh  # one target
#   FUZZ_SEED=0 bash scripts/run-fuzz.sh            # a fresh random seed (for longer hunts)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=build-fuzz
scale=${FUZZ_TIME_SCALE:-1}
only=${FUZZ_ONLY:-}

cxx=/usr/bin/clang++
[ -x "$cxx" ] || cxx=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$cxx" ]; then
  echo "run-fuzz: clang++ not found (scripts/setup.sh installs clang and libclang-rt-14-dev)" >&2
  exit 1
fi

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" >"$build/build.log" 2>&1 || { tail -n 60 "$build/build.log"; exit 1; }

# Value of "// <field>: value" lines in a target's header comment.
header_values() { sed -n "s|^// $2: *||p" "$1"; }

passed=0
failed=0
for src in fuzz/targets/*.cpp; do
  name=$(basename "$src" .cpp)
  [ -n "$only" ] && [ "$only" != "$name" ] && continue
  seconds=$(header_values "$src" fuzz-seconds | head -n 1)
  max_len=$(header_values "$src" fuzz-max-len | head -n 1)
  seconds=$(awk -v s="${seconds:-20}" -v f="$scale" 'BEGIN { t = int(s * f); print (t < 1 ? 1 : t) }')
  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name/"
  mkdir -p "$corpus" "$artifacts" "$build/logs"
  dirs=("$corpus")
  missing=""
  while IFS= read -r seed; do
    [ -z "$seed" ] && continue
    if [ -d "$root/$seed" ]; then dirs+=("$root/$seed"); else missing="$missing $seed"; fi
  done < <(header_values "$src" fuzz-seeds)
  # A seed folder named in the header but not there is a broken target, not an empty one.
  if [ -n "$missing" ]; then
    failed=$((failed + 1))
    echo "run-fuzz: $name FAILED; seed folder missing:$missing" >&2
    continue
  fi
  # A fixed seed makes the test command's runs repeatable: a machine explores the same inputs
  # in the same order, only more or fewer of them. FUZZ_SEED=0 lets libFuzzer pick one.
  args=(-seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -max_len="${max_len:-1024}" -timeout=10 -rss_limit_mb=2048
        -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$artifacts")
  [ -f "fuzz/targets/$name.dict" ] && args+=(-dict="fuzz/targets/$name.dict")
  log="$build/logs/$name.log"
  echo "run-fuzz: $name for ${seconds}s (max_len ${max_len:-1024})"
  if "$build/$name" "${args[@]}" "${dirs[@]}" >"$log" 2>&1; then
    passed=$((passed + 1))
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$log" | tail -n 2 || true
  else
    failed=$((failed + 1))
    echo "run-fuzz: $name FAILED; inputs kept in $artifacts" >&2
    tail -n 60 "$log" >&2
  fi
done

echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
