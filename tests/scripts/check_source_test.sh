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
  mkdir -p "$work/tree"/{platform,engine,game,content,tools,app,tests,build/game,.hidden/game}
  cp "$style" "$work/tree/.clang-format"
  cd "$work/tree"
  printf '#pragma once\n\n#include <string>\n' >platform/api.h
  printf '#include <SDL.h>\n#include <box2d/box2d.h>\n\n#include "platform/api.h"\n' >engine/window.cpp
  printf '#include "game/level.h"\n#include "platform/api.h"\n' >game/runner.cpp
  printf '#include "content/stage.h"\n#include "game/runner.h"\n#include "platform/api.h"\n' \
    >content/level.cpp
  printf '#include "content/level.h"\n#include "engine/window.h"\n#include "game/runner.h"\n' \
    >tools/checker.cpp
  printf '#include <SDL.h>\n\n#include "content/level.h"\n#include "engine/window.h"\n' >app/main.cpp
  printf '#include <box2d/box2d.h>\n\n#include "app/main.h"\n#include "tests/support.h"\n%s\n' \
    '#include "tools/checker.h"' >tests/runner_test.cpp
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
expect_fault "engine includes content" engine/bad.cpp '#include "content/level_format/level_file.h"\n' \
  "engine/bad.cpp:1: engine/ must not include content/"
expect_fault "game includes the engine" game/bad.cpp '#include "engine/core/engine_impl.h"\n' \
  "game/bad.cpp:1: game/ must not include engine/"
expect_fault "game includes content" game/bad.cpp '  #  include "content/setup/game_content.h"\n' \
  "game/bad.cpp:1: game/ must not include content/"
expect_fault "content includes the engine" content/bad.cpp '#include "engine/core/engine_impl.h"\n' \
  "content/bad.cpp:1: content/ must not include engine/"
expect_fault "tools include the app" tools/bad.cpp '#include "app/lib/windowed_app.h"\n' \
  "tools/bad.cpp:1: tools/ must not include app/"
expect_fault "game includes the tools" game/bad.cpp '#include "tools/levelcheck/solver.h"\n' \
  "game/bad.cpp:1: game/ must not include tools/"
expect_fault "a file clang-format would change" app/bad.cpp 'int main() {\n  return 0;\n}\nint  x;\n' \
  "app/bad.cpp:4:"
expect_fault "a header clang-format would change" engine/bad.h '#pragma once\nint f( );\n' \
  "engine/bad.h:2:"

# Every include the layers forbid, each in a file of its own on the file's third line: all of
# them fail the one check, each named by file and line.
forbidden='
platform/to_engine.h   "engine/core/x.h"
platform/to_game.h     "game/level/x.h"
platform/to_content.h  "content/x.h"
platform/to_tools.h    "tools/x.h"
platform/to_app.h      "app/x.h"
platform/to_tests.h    "tests/x.h"
platform/to_sdl.h      <SDL.h>
platform/to_box2d.h    <box2d/box2d.h>
engine/to_game.cpp     "game/level/x.h"
engine/to_content.cpp  "content/x.h"
engine/to_tools.cpp    "tools/x.h"
engine/to_app.cpp      "app/x.h"
engine/to_tests.cpp    "tests/x.h"
game/to_engine.cpp     "engine/core/x.h"
game/to_content.cpp    "content/x.h"
game/to_tools.cpp      "tools/levelcheck/x.h"
game/to_app.cpp        "app/x.h"
game/to_tests.cpp      "tests/x.h"
game/to_sdl.cpp        <SDL2/SDL_ttf.h>
game/to_box2d.cpp      <box2d/box2d.h>
content/to_engine.cpp  "engine/core/x.h"
content/to_tools.cpp   "tools/x.h"
content/to_app.cpp     "app/x.h"
content/to_tests.cpp   "tests/x.h"
content/to_sdl.cpp     <SDL.h>
content/to_box2d.cpp   <box2d/box2d.h>
tools/to_app.cpp       "app/lib/x.h"
tools/to_tests.cpp     "tests/x.h"
tools/to_sdl.cpp       <SDL.h>
tools/to_box2d.cpp     <box2d/box2d.h>
app/to_tests.cpp       "tests/x.h"
'
make_clean_tree
while read -r file include; do
  [ -n "$file" ] && printf '#include <string>\n\n#include %s\n' "$include" >"$work/tree/$file"
done <<<"$forbidden"
status=0
output=$("$checker" "$work/tree" 2>&1) || status=$?
missed=0
while read -r file include; do
  if [ -n "$file" ] && ! grep -qF -- "$file:3: " <<<"$output"; then
    echo "FAIL every forbidden include fails: $file (#include $include) is not named"
    missed=1
  fi
done <<<"$forbidden"
if [ "$status" -eq 0 ]; then
  echo "FAIL every forbidden include fails: the checker passed"
  failures=$((failures + 1))
elif [ "$missed" -ne 0 ]; then
  echo "$output"
  failures=$((failures + 1))
else
  echo "ok   every forbidden include fails"
fi

[ "$failures" -eq 0 ]
