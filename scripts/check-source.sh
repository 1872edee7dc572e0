#!/usr/bin/env bash
# Checks what review would otherwise have to catch by eye, over the C++ files of a tree:
#   - every file is as clang-format (with the tree's .clang-format) would leave it;
#   - includes keep to the layers: game -> platform <- engine, content -> game and platform, and
#     only the engine talks to SDL and Box2D.
# Names each offending file and line and fails if there is any. Usage: check-source.sh [ROOT]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"

formatter=
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null; then
    formatter=$candidate
    break
  fi
done
if [ -z "$formatter" ]; then
  echo "check-source: clang-format is not installed (make deps installs it)" >&2
  exit 2
fi

# Build folders and hidden folders hold generated or foreign files.
mapfile -d '' files < <(find . \( -name 'build*' -o -name '.?*' \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
files=("${files[@]#./}")
[ ${#files[@]} -eq 0 ] && exit 0

failed=0

# clang-format names the file, line and column of each place it would change.
if ! formatting=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 50 "$formatter" --style=file --dry-run --Werror --ferror-limit=3 2>&1); then
  failed=1
  grep -E ': error: ' <<<"$formatting" | sed 's/: error: code should be clang-formatted.*$/: not formatted/'
fi

# One line per include that crosses a layer: FILE:LINE: what is wrong.
layer_faults=$(awk '
  FNR == 1 {
    split(FILENAME, parts, "/")
    layer = parts[1]
  }
  match($0, /^[ \t]*#[ \t]*include[ \t]*[<"][^>"]+[>"]/) {
    target = substr($0, RSTART, RLENGTH)
    sub(/^[^<"]*[<"]/, "", target)
    sub(/[>"]$/, "", target)
    split(target, t, "/")
    top = t[1]
    third = (target ~ /^SDL/) ? "SDL" : (top == "box2d") ? "Box2D" : ""
    why = ""
    if (third != "" && (layer == "game" || layer == "content" || layer == "platform")) {
      why = layer "/ must not include " third " (only the engine talks to it)"
    } else if (layer == "platform" && (top == "engine" || top == "game" || top == "content")) {
      why = "platform/ must not include " top "/ (the public headers stand alone)"
    } else if (layer == "engine" && (top == "game" || top == "content")) {
      why = "engine/ must not include " top "/ (the engine knows nothing of the game)"
    } else if (layer == "game" && (top == "engine" || top == "content")) {
      why = "game/ must not include " top "/ (the game reaches the engine only through platform/)"
    }
    if (why != "") printf "%s:%d: %s: #include %s\n", FILENAME, FNR, why, target
  }
' "${files[@]}")
if [ -n "$layer_faults" ]; then
  echo "$layer_faults"
  failed=1
fi

if [ "$failed" -ne 0 ]; then
  echo "check-source: fix the lines above (clang-format -i FILE formats a file)" >&2
  exit 1
fi
