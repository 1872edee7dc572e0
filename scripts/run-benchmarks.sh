#!/usr/bin/env bash
# Runs every benchmark binary of a build folder.
set -euo pipefail
build_dir=${1:-build}
for bench in "$build_dir"/tools/bench/*_bench; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  "$bench" --benchmark_min_time=0.5
done
