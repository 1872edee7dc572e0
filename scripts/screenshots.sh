#!/usr/bin/env bash
# Draws the game's screens as a new player sees them and writes them as PNGs: the menu, a level
# before Play, a level's tiles laid, the win panel, the level select, the shop, the settings and
# the gift box of level 10.
# Each is one fixed run of the window (frames of exactly 1/60 s, input played through the window's
# own queue, a fresh data folder), so the same build always draws the same pictures.
# Usage: screenshots.sh [BUILD_DIR] [OUT_DIR]     (defaults: build, docs/screenshots)
set -euo pipefail
build_dir=${1:-build}
out=${2:-docs/screenshots}
binary=$(cd "$build_dir" && pwd)/app/pawpath
[ -x "$binary" ] || {
  echo "screenshots: no game at $binary (build it first)" >&2
  exit 2
}
command -v xvfb-run >/dev/null || {
  echo "screenshots: xvfb-run is missing (apt-get install xvfb)" >&2
  exit 2
}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME SCENE FRAMES [INPUT LINES...]: the last of FRAMES frames of SCENE, in the game's
# own window size (450 × 800, small enough to keep in the repository).
shot() {
  local name=$1 scene=$2 frames=$3
  shift 3
  local data input=()
  data=$(mktemp -d "$work/data.XXXX")
  if [ $# -gt 0 ]; then
    printf '%s\n' "$@" >"$work/$name.input"
    input=(--input "$work/$name.input")
  fi
  xvfb-run -a -s "-screen 0 1080x1920x24" "$binary" --data-dir "$data" --scene "$scene" \
    --frames "$frames" "${input[@]}" --screenshot "$out/$name.png" >"$work/$name.log" 2>&1 || {
    echo "screenshots: $name failed:" >&2
    cat "$work/$name.log" >&2
    exit 1
  }
  echo "$out/$name.png"
}

# Level 1 won: a box dragged onto the cell in front of the runner, then Play.
win_level1=("5 down ui btnBox" "7 move world 8.5 1.5" "9 move world 8.5 1.5" "11 up world 8.5 1.5"
  "20 down ui btnPlay" "21 up ui btnPlay")

shot menu MainMenu 90
shot level-select SelectLevel 60
shot level1 1 60
shot level16 16 60 "5 down ui btnBox" "7 move world 6.5 1.5" "9 move world 6.5 1.5" \
  "11 up world 6.5 1.5" "15 down ui btnSteel" "17 move world 5.5 4.5" "19 move world 5.5 4.5" \
  "21 up world 5.5 4.5"
shot win 1 720 "${win_level1[@]}"
shot shop MainMenu 120 "60 down ui btnShop" "61 up ui btnShop"
shot settings MainMenu 120 "60 down ui btnSettings" "61 up ui btnSettings"
shot gift-box 10 90
