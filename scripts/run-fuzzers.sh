#!/usr/bin/env bash
# Builds every libFuzzer target with clang under ASan and UBSan, replays each one's kept crash
# cases, then fuzzes them all within the given number of seconds, with each one's dictionary. Any finding fails the run. A run that
# gets to the end leaves BUILD_DIR/fuzz-result saying "passed", for make test's closing line.
set -euo pipefail
build_dir=${1:-build-fuzz}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
rm -f "$build_dir/fuzz-result"

CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug \
  -DPAWPATH_FUZZ=ON -DPAWPATH_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" -j "${PAWPATH_JOBS:-$(nproc)}" --target fuzz_targets

shopt -s nullglob
targets=("$build_dir"/tests/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets built"
  exit 1
fi

# The seconds are shared out: half to the save-file reader, the most intricate, and the rest
# evenly among the other readers.
others=$(( ${#targets[@]} - 1 ))
share_of() {
  if [ "$others" -eq 0 ]; then
    echo "$seconds"
  elif [ "$1" = fuzz_nrbf ]; then
    echo $(( seconds / 2 > 0 ? seconds / 2 : 1 ))
  else
    echo $(( seconds / 2 / others > 0 ? seconds / 2 / others : 1 ))
  fi
}

for target in "${targets[@]}"; do
  name=$(basename "$target")
  seeds="$root/tests/fuzz/$name/corpus"
  large="$root/tests/fuzz/$name/corpus-large"
  kept="$root/tests/fuzz/$name/regressions"
  dictionary=()
  [ -f "$root/tests/fuzz/$name/dictionary" ] && dictionary=(-dict="$root/tests/fuzz/$name/dictionary")
  share=$(share_of "$name")
  # Where there are large seeds, most of the time goes to inputs up to 64 KiB, fast enough to
  # explore: lists of thousands of elements. The rest goes to the large seeds, lists at, one
  # below and just past the most a save holds, with room to grow them: slow inputs, but the
  # only way to reach the size limits.
  large_seconds=0
  [ -d "$large" ] && large_seconds=$(( share / 4 > 0 ? share / 4 : 1 ))
  small_seconds=$(( share - large_seconds > 0 ? share - large_seconds : 1 ))
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  if [ -d "$kept" ] && [ -n "$(ls -A "$kept")" ]; then
    echo "== $name: replaying kept crash cases"
    "$target" -runs=0 "$kept"/*
  fi
  # A finding is written straight into the kept cases, so it stays as a regression case.
  mkdir -p "$kept" "$work/small" "$work/large"
  echo "== $name: fuzzing for ${small_seconds}s, inputs up to 64 KiB"
  "$target" -max_total_time="$small_seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -len_control=0 \
    "${dictionary[@]}" -artifact_prefix="$kept/" -print_final_stats=1 "$work/small" "$seeds"
  if [ -d "$large" ]; then
    echo "== $name: fuzzing for ${large_seconds}s from the large seeds"
    "$target" -max_total_time="$large_seconds" -timeout=30 -rss_limit_mb=2048 -max_len=1100000 -len_control=0 \
      -artifact_prefix="$kept/" -print_final_stats=1 "$work/large" "$large"
  fi
  rm -rf "$work"
  trap - EXIT
done
echo passed >"$build_dir/fuzz-result"
