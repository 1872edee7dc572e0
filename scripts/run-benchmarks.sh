#!/usr/bin/env bash
# Runs every benchmark binary of a build folder. The window benchmarks get a virtual X server
# when there is no display.
set -euo pipefail
build_dir=${1:-build}
for bench in "$build_dir"/tools/bench/*_bench; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  if [ "$(basename "$bench")" = window_bench ] && [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1080x1920x24" "$bench" --benchmark_min_time=0.5
  else
    "$bench" --benchmark_min_time=0.5
  fi
done
