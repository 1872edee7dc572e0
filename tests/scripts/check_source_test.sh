#!/usr/bin/env bash
# The source checker over small fixture trees: a clean tree passes, and each kind of fault fails
# the check with its file and line named. Usage: check_source_test.sh CHECKER CLANG_FORMAT_FILE
set -euo pipefail
checker=$1
style=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A small tree with one file per layer, every include allowed.
make_clean_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"/{platform,engine,game,content,app,build/game,.hidden/game}
  cp "$style" "$work/tree/.clang-format"
  cd "$work/tree"
  printf '#pragma once\n\n#include <string>\n' >platform/api.h
  printf '#include <SDL.h>\n#include <box2d/box2d.h>\n\n#include "platform/api.h"\n' >engine/window.cpp
  printf '#include "platform/api.h"\n' >game/runner.cpp
  printf '#include "game/runner.h"\n#include "platform/api.h"\n' >content/level.cpp
  printf '#include <SDL.h>\n\n#include "content/level.h"\n#include "engine/window.h"\n' >app/main.cpp
  # Build and hidden folders are not the project's sources.
  printf '#include <SDL.h>\nint  x;\n' >build/game/generated.cpp
  printf '#include <SDL.h>\n' >.hidden/game/copy.cpp
  cd - >/dev/null
}

# expect_fault NAME FILE CONTENT EXPECTED: the checker fails and prints EXPECTED.
expect_fault() {
  local name=$1 file=$2 content=$3 expected=$4
  make_clean_tree
  printf '%b' "$content" >"$work/tree/$file"
  local output status=0
  output=$("$checker" "$work/tree" 2>&1) || status=$?
  if [ "$status" -eq 0 ]; then
    echo "FAIL $name: the checker passed"
    failures=$((failures + 1))
  elif ! grep -qF -- "$expected" <<<"$output"; then
    echo "FAIL $name: expected '$expected' in:"
    echo "$output"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

make_clean_tree
if output=$("$checker" "$work/tree" 2>&1); then
  echo "ok   a clean tree passes"
else
  echo "FAIL a clean tree passes:"
  echo "$output"
  failures=$((failures + 1))
fi

expect_fault "game includes SDL" game/bad.cpp '#include "platform/api.h"\n#include <SDL.h>\n' \
  "game/bad.cpp:2: game/ must not include SDL"
expect_fault "game includes SDL2/ path" game/bad.cpp '#include <SDL2/SDL_ttf.h>\n' \
  "game/bad.cpp:1: game/ must not include SDL"
expect_fault "content includes Box2D" content/bad.cpp '#include <box2d/box2d.h>\n' \
  "content/bad.cpp:1: content/ must not include Box2D"
expect_fault "platform includes the engine" platform/bad.h \
  '#pragma once\n\n#include "engine/core/engine_impl.h"\n' \
  "platform/bad.h:3: platform/ must not include engine/"
expect_fault "platform includes SDL" platform/bad.h '#pragma once\n\n#include <SDL.h>\n' \
  "platform/bad.h:3: platform/ must not include SDL"
expect_fault "engine includes the game" engine/bad.cpp '#include "game/level/runner.h"\n' \
  "engine/bad.cpp:1: engine/ must not include game/"
expect_fault "engine includes content" engine/bad.cpp '#include "content/scenes/level_file.h"\n' \
  "engine/bad.cpp:1: engine/ must not include content/"
expect_fault "game includes the engine" game/bad.cpp '#include "engine/core/engine_impl.h"\n' \
  "game/bad.cpp:1: game/ must not include engine/"
expect_fault "game includes content" game/bad.cpp '  #  include "content/scenes/game_content.h"\n' \
  "game/bad.cpp:1: game/ must not include content/"
expect_fault "a file clang-format would change" app/bad.cpp 'int main() {\n  return 0;\n}\nint  x;\n' \
  "app/bad.cpp:4:"
expect_fault "a header clang-format would change" engine/bad.h '#pragma once\nint f( );\n' \
  "engine/bad.h:2:"

[ "$failures" -eq 0 ]
