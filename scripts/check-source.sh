#!/usr/bin/env bash
# Checks what review would otherwise have to catch by eye, over the C++ files of a tree:
#   - every file is as clang-format (with the tree's .clang-format) would leave it;
#   - includes keep to the layers of the table below.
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

# The layers: what the files under each top folder may include, of the tree's own folders and of
# SDL and Box2D. One direction only: game -> platform <- engine, content -> game and platform,
# tools -> all but app, app and tests -> everything; only the engine, the app and the tests talk
# to SDL and Box2D. Other includes (the standard library, other libraries) are free; a folder
# not in the table is not checked.
layer_rules='
platform  platform
engine    platform engine                                SDL Box2D
game      platform game
content   platform game content
tools     platform engine game content tools
app       platform engine game content tools app         SDL Box2D
tests     platform engine game content tools app tests   SDL Box2D
'

# One line per include that crosses a layer: FILE:LINE: what is wrong.
layer_faults=$(awk -v rules="$layer_rules" '
  BEGIN {
    n = split(rules, lines, "\n")
    for (i = 1; i <= n; i++) {
      count = split(lines[i], words, " ")
      if (count == 0) continue
      checked[words[1]] = 1
      for (j = 1; j <= count; j++) {
        known[words[j]] = 1
        allowed[words[1], words[j]] = 1
        if (j > 1) list[words[1]] = list[words[1]] (j > 2 ? ", " : "") words[j]
      }
    }
  }
  FNR == 1 {
    split(FILENAME, parts, "/")
    layer = parts[1]
  }
  layer in checked && match($0, /^[ \t]*#[ \t]*include[ \t]*[<"][^>"]+[>"]/) {
    target = substr($0, RSTART, RLENGTH)
    sub(/^[^<"]*[<"]/, "", target)
    sub(/[>"]$/, "", target)
    split(target, t, "/")
    reached = (target ~ /^SDL/) ? "SDL" : (t[1] == "box2d") ? "Box2D" : t[1]
    if (!(reached in known) || (layer, reached) in allowed) next
    printf "%s:%d: %s/ must not include %s%s (it may include %s): #include %s\n", FILENAME, FNR,
      layer, reached, (reached ~ /^(SDL|Box2D)$/) ? "" : "/", list[layer], target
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
