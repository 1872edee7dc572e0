#!/usr/bin/env bash
# Builds each small source change of scripts/mutants.txt (a "mutant") in a scratch copy of this
# tree and runs the one test binary that must fail against it. A mutant whose test still passes
# SURVIVED: the behaviour it removes can break unnoticed. Exit 1 when any survived, or when a
# table entry no longer fits the source (its pattern not there exactly once, or the change does
# not build): a stale entry must be mended, not skipped.
#
#   scripts/mutants.sh [NAME...]   the named mutants only (their "mutant:" lines), else all
#
# MUTANTS_DIR (build-mutants) holds the scratch copy and its build tree; they are kept between
# runs, so the next run builds only what changed, through the compiler cache as every tree does.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
table="$root/scripts/mutants.txt"
work="${MUTANTS_DIR:-$root/build-mutants}"
src="$work/src"
build="$work/build"
jobs="${JOBS:-4}"
# The longest a test binary may run against a mutant; one that hangs counts as caught.
test_timeout="${MUTANT_TIMEOUT:-900}"

# The tracked files and the new ones not ignored, as they stand in the working tree. Only a file
# whose content differs is copied, and it is new to the build then, so an unchanged file does not
# rebuild and a changed one always does, even when it takes back a mutant's file (after a run cut
# short).
sync_tree() {
  mkdir -p "$src"
  (cd "$root" && git ls-files -z --cached --others --exclude-standard) |
    python3 -c '
import os, shutil, sys
root, src = sys.argv[1:]
names = {name for name in sys.stdin.read().split("\0")
         if name and os.path.isfile(os.path.join(root, name))}
for name in names:
    here, there = os.path.join(root, name), os.path.join(src, name)
    if os.path.isfile(there) and open(here, "rb").read() == open(there, "rb").read():
        continue
    os.makedirs(os.path.dirname(there), exist_ok=True)
    shutil.copy(here, there)
# A file the tree no longer has goes from the copy too: the build globs its folders, and a
# stale source would be built with the rest.
for folder, _, files in os.walk(src):
    for file in files:
        name = os.path.relpath(os.path.join(folder, file), src)
        if name not in names:
            os.remove(os.path.join(folder, file))
' "$root" "$src"
}

# Replaces the one place FILE holds PATTERN with REPLACEMENT (both with \n for a new line);
# refuses when PATTERN is not there exactly once.
apply_mutant() {
  python3 - "$src/$1" "$2" "$3" <<'EOF'
import sys
path, pattern, replacement = sys.argv[1], *(a.replace("\\n", "\n") for a in sys.argv[2:])
text = open(path, encoding="utf-8").read()
count = text.count(pattern)
if count != 1:
    sys.exit(f"the pattern is there {count} times, not once")
open(path, "w", encoding="utf-8").write(text.replace(pattern, replacement))
EOF
}

# Runs one mutant; prints its verdict and returns 1 unless it was caught.
run_mutant() {
  local name="$1" file="$2" pattern="$3" replacement="$4" binary="$5" filter="$6"
  local log="$work/logs/$name.log" verdict status=0
  mkdir -p "$work/logs"
  if ! apply_mutant "$file" "$pattern" "$replacement" >"$log" 2>&1; then
    verdict="STALE ($(tail -1 "$log"))"
    status=1
  elif ! nice cmake --build "$build" -j "$jobs" --target "$binary" >>"$log" 2>&1; then
    verdict="DOES NOT BUILD (see $log)"
    status=1
  elif PAWPATH_DATA_DIR="$build/test-data" timeout "$test_timeout" \
    "$build/tests/$binary" --gtest_brief=1 ${filter:+--gtest_filter="$filter"} >>"$log" 2>&1; then
    verdict="SURVIVED ($binary${filter:+ $filter} passes)"
    status=1
  else
    verdict="caught"
  fi
  # Back to the source as it was; the copy is newer than the mutant's objects, so it rebuilds.
  cp "$root/$file" "$src/$file"
  printf '%-40s %s\n' "$name" "$verdict"
  return "$status"
}

sync_tree
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPAWPATH_BENCHMARKS=OFF >/dev/null

failed=0
name="" file="" pattern="" replacement="" binary="" filter=""
flush() {
  [[ -n "$name" ]] || return 0
  if [[ $# -eq 0 || " $* " == *" $name "* ]]; then
    run_mutant "$name" "$file" "$pattern" "$replacement" "$binary" "$filter" || failed=1
  fi
  name="" file="" pattern="" replacement="" binary="" filter=""
}
while IFS= read -r line || [[ -n "$line" ]]; do
  case "$line" in
    "mutant: "*) flush "$@"; name="${line#mutant: }" ;;
    "file: "*) file="${line#file: }" ;;
    "find: "*) pattern="${line#find: }" ;;
    "into:"*) replacement="${line#into:}"; replacement="${replacement# }" ;;
    "test: "*) read -r binary filter <<<"${line#test: }" ;;
  esac
done <"$table"
flush "$@"

if [[ "$failed" -ne 0 ]]; then
  echo "mutants: some survived or no longer fit the source (logs: $work/logs)"
  exit 1
fi
echo "mutants: every one caught"
