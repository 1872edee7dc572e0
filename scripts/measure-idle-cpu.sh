#!/usr/bin/env bash
# How much of a core the game in its window uses while the player does nothing: level 1 before
# Play, and level 1 paused. Runs the game on a virtual X server of its own, lets it settle, then
# reads the process's CPU time from /proc before and after a stretch of seconds.
# Usage: measure-idle-cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build_dir=${1:-build}
seconds=${2:-10}
settle=3
binary=$(cd "$build_dir" && pwd)/app/pawpath
[ -x "$binary" ] || {
  echo "measure-idle-cpu: no game at $binary (build it first)" >&2
  exit 2
}

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and tells it through the descriptor.
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || {
  echo "measure-idle-cpu: the virtual X server did not start" >&2
  exit 1
}
display=:$(cat "$work/display")
ticks_per_second=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks (fields 14 and 15 after the command's name).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# measure NAME INPUT: one run of level 1 with the given pointer script.
measure() {
  local name=$1 input=$2
  printf '%b' "$input" >"$work/input.txt"
  DISPLAY=$display "$binary" --data-dir "$work/data-$name" --scene 1 --input "$work/input.txt" \
    2>"$work/$name.log" &
  game_pid=$!
  sleep "$settle"
  kill -0 "$game_pid" 2>/dev/null || {
    echo "measure-idle-cpu: the game stopped:" >&2
    cat "$work/$name.log" >&2
    exit 1
  }
  local before after
  before=$(cpu_ticks "$game_pid")
  sleep "$seconds"
  after=$(cpu_ticks "$game_pid")
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
  awk -v name="$name" -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" \
    'BEGIN { printf "%-28s %.3f CPU seconds a second (%.1f %% of a core)\n", name ":", t / hz / s, 100 * t / hz / s }'
}

measure "level 1 before Play" ""
measure "level 1 paused" "30 down ui btnPause\n31 up ui btnPause\n"
