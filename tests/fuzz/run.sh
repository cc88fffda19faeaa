#!/usr/bin/env bash
# Builds every fuzz target with clang under ASan and UBSan in build-fuzz and
# runs each for a share of FUZZ_SECONDS (default 60 in all); any crash, leak,
# sanitizer report or hang fails the run. Seeds come from tests/fuzz/seeds/NAME
# and a dictionary from tests/fuzz/NAME.dict, for a target NAME_fuzz. Needs clang 16
# (tools/setup.sh installs it with DUSK_WITH_FUZZ=1).
set -euo pipefail
cd "$(dirname "$0")/../.."

CC=clang-16 CXX=clang++-16 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDUSK_FUZZ=ON -DDUSK_SANITIZE=ON -DDUSK_BENCH=OFF
cmake --build build-fuzz --target fuzz_targets

targets=()
for source in tests/fuzz/*_fuzz.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
total=${FUZZ_SECONDS:-60}
each=$(( total / ${#targets[@]} ))
[ "$each" -ge 5 ] || each=5

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
for name in "${targets[@]}"; do
  base=${name%_fuzz}
  corpus=build-fuzz/corpus/$base
  mkdir -p "$corpus" build-fuzz/artifacts
  args=(-max_total_time="$each" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix=build-fuzz/artifacts/"$base"-)
  [ -f tests/fuzz/"$base".dict ] && args+=(-dict=tests/fuzz/"$base".dict)
  # No single allocation of the picture loader may exceed what the largest
  # picture it accepts takes: 2^24 pixels of 16-bit RGBA inflate to 128 MiB,
  # in a buffer that LodePNG grows by half once.
  [ "$base" = picture_load ] && args+=(-malloc_limit_mb=200)
  dirs=("$corpus")
  [ -d tests/fuzz/seeds/"$base" ] && dirs+=(tests/fuzz/seeds/"$base")
  log=build-fuzz/$base.log
  echo "== $name for ${each} s"
  if ! build-fuzz/tests/fuzz/"$name" "${args[@]}" "${dirs[@]}" >"$log" 2>&1; then
    grep -v '^#' "$log" | tail -60 >&2
    echo "fuzz target $name failed; the input is in build-fuzz/artifacts/, the log in $log" >&2
    exit 1
  fi
  grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)' "$log"
done
