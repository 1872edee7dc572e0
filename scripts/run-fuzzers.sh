#!/usr/bin/env bash
# Builds every libFuzzer target with clang under ASan and UBSan, replays each one's kept crash
# cases, then fuzzes each for the given number of seconds. Any finding fails the run.
set -euo pipefail
build_dir=${1:-build-fuzz}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)

CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug \
  -DPAWPATH_FUZZ=ON -DPAWPATH_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target fuzz_targets

shopt -s nullglob
targets=("$build_dir"/tests/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets built"
  exit 1
fi

for target in "${targets[@]}"; do
  name=$(basename "$target")
  seeds="$root/tests/fuzz/$name/corpus"
  kept="$root/tests/fuzz/$name/regressions"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  if [ -d "$kept" ] && [ -n "$(ls -A "$kept")" ]; then
    echo "== $name: replaying kept crash cases"
    "$target" -runs=0 "$kept"/*
  fi
  echo "== $name: fuzzing for ${seconds}s"
  # A finding is written straight into the kept cases, so it stays as a regression case.
  mkdir -p "$kept"
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$kept/" -print_final_stats=1 "$work" "$seeds"
  rm -rf "$work"
  trap - EXIT
done
