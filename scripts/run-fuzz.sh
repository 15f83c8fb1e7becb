#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, AddressSanitizer, UBSan) in their own
# build folder and runs each for a bounded time. Fails when any target finds a crash, a leak,
# a hang or runaway memory, or names a seed folder that is not there; the input that did it is
# left in build-fuzz/artifacts/<target>/ and belongs in the fuzz_regressions/ folder of the
# tests of the code it hit once fixed (the suite replays those folders).
#
# Each fuzz/targets/<name>.cpp sets its own run in its header comment:
#   // fuzz-seconds: 20          time budget of one run
#   // fuzz-max-len: 4096        largest input tried
#   // fuzz-seeds: <folder>      seed folder, relative to the repository (may repeat)
#   // fuzz-options: <flags>     more libFuzzer flags (-len_control=0 lets the inputs grow to
#                                the kept ones' length at once in a short run)
# <name>.dict beside it is used as its dictionary. Every fuzzer is single-threaded: several
# run side by side (FUZZ_JOBS at a time), so the wall time is about the budgets' sum divided
# by the jobs.
#   FUZZ_TIME_SCALE=0.1 bash scripts/run-fuzz.sh   # shorter runs (a factor on every budget)
#   FUZZ_ONLY=fuzz_level bash scripts/run-fuzz.sh  # one target
#   FUZZ_SEED=0 bash scripts/run-fuzz.sh            # a fresh random seed (for longer hunts)
#   FUZZ_JOBS=1 bash scripts/run-fuzz.sh            # one target at a time
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=build-fuzz
scale=${FUZZ_TIME_SCALE:-1}
only=${FUZZ_ONLY:-}
cores=$(nproc)
jobs=${FUZZ_JOBS:-$(( cores / 2 < 1 ? 1 : (cores / 2 > 4 ? 4 : cores / 2) ))}

cxx=/usr/bin/clang++
[ -x "$cxx" ] || cxx=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$cxx" ]; then
  echo "run-fuzz: clang++ not found (scripts/setup.sh installs clang and libclang-rt-14-dev)" >&2
  exit 1
fi

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$cores" >"$build/build.log" 2>&1 || { tail -n 60 "$build/build.log"; exit 1; }

# Value of "// <field>: value" lines in a target's header comment.
header_values() { sed -n "s|^// $2: *||p" "$1"; }

mkdir -p "$build/logs" "$build/status"
names=()
for src in fuzz/targets/*.cpp; do
  name=$(basename "$src" .cpp)
  [ -n "$only" ] && [ "$only" != "$name" ] && continue
  names+=("$name")
  rm -f "$build/status/$name"
done
# The longest budgets start first, so the jobs end close together.
mapfile -t order < <(for name in "${names[@]}"; do
  echo "$(header_values "fuzz/targets/$name.cpp" fuzz-seconds | head -n 1) $name"
done | sort -k1,1nr -k2 | awk '{ print $2 }')

# Runs one target; its exit status goes to build-fuzz/status/<name>, its output to logs/.
run_target() {
  local name=$1 src="fuzz/targets/$1.cpp"
  local seconds max_len options corpus artifacts log missing="" seed
  seconds=$(header_values "$src" fuzz-seconds | head -n 1)
  max_len=$(header_values "$src" fuzz-max-len | head -n 1)
  options=$(header_values "$src" fuzz-options | tr '\n' ' ')
  seconds=$(awk -v s="${seconds:-20}" -v f="$scale" 'BEGIN { t = int(s * f); print (t < 1 ? 1 : t) }')
  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name/"
  log="$build/logs/$name.log"
  mkdir -p "$corpus" "$artifacts"
  local dirs=("$corpus")
  while IFS= read -r seed; do
    [ -z "$seed" ] && continue
    if [ -d "$root/$seed" ]; then dirs+=("$root/$seed"); else missing="$missing $seed"; fi
  done < <(header_values "$src" fuzz-seeds)
  # A seed folder named in the header but not there is a broken target, not an empty one.
  if [ -n "$missing" ]; then
    echo "seed folder missing:$missing" >"$log"
    echo 2 >"$build/status/$name"
    return
  fi
  # A fixed seed makes the test command's runs repeatable: a machine explores the same inputs
  # in the same order, only more or fewer of them. FUZZ_SEED=0 lets libFuzzer pick one.
  local args=(-seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -max_len="${max_len:-1024}" -timeout=10
              -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$artifacts")
  [ -f "fuzz/targets/$name.dict" ] && args+=(-dict="fuzz/targets/$name.dict")
  # shellcheck disable=SC2206
  [ -n "$options" ] && args+=($options)
  echo "run-fuzz: $name for ${seconds}s (max_len ${max_len:-1024}${options:+, $options})" >"$log.head"
  if "$build/$name" "${args[@]}" "${dirs[@]}" >"$log" 2>&1; then
    echo 0 >"$build/status/$name"
  else
    echo 1 >"$build/status/$name"
  fi
}

start=$(date +%s)
running=0
for name in "${order[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$name" &
  running=$((running + 1))
done
wait || true

passed=0
failed=0
for name in "${names[@]}"; do
  log="$build/logs/$name.log"
  status=$(cat "$build/status/$name" 2>/dev/null || echo 1)
  if [ "$status" -eq 2 ]; then
    failed=$((failed + 1))
    echo "run-fuzz: $name FAILED; $(cat "$log")" >&2
    continue
  fi
  cat "$log.head"
  if [ "$status" -eq 0 ]; then
    passed=$((passed + 1))
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$log" | tail -n 2 || true
  else
    failed=$((failed + 1))
    echo "run-fuzz: $name FAILED; inputs kept in $build/artifacts/$name/" >&2
    tail -n 60 "$log" >&2
  fi
done

echo "run-fuzz: ${#names[@]} targets, $jobs at a time, in $(( $(date +%s) - start ))s"
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
