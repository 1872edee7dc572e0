#!/usr/bin/env bash
# The same headless driver scripts through the desktop build and the WebAssembly build under
# node must print the same bytes: the game computes the same things on both.
#   parity_test.sh NATIVE_PAWPATH WEB_PAWPATH_JS SCRIPT...
# Standard output (the JSON lines) must match byte for byte; standard error (the debug log) too,
# less its terminal colours: emscripten reports its standard error as a terminal whatever node's
# is, so the web build colours its log even into a file.
set -uo pipefail
native="$1"
web="$2"
shift 2
work="$(mktemp -d "${TMPDIR:-/tmp}/pawpath-parity-XXXXXX")"
trap 'rm -rf "$work"' EXIT
failed=0
passed=0
for script in "$@"; do
  name="$(basename "$script" .txt)"
  # One data folder path for both runs, made afresh for each, so the logs name the same paths.
  data="$work/data"
  rm -rf "$data" && mkdir -p "$data"
  "$native" --headless --data-dir "$data" --script "$script" >"$work/$name.native" \
    2>"$work/$name.native-log"
  native_status=$?
  rm -rf "$data" && mkdir -p "$data"
  node "$web" --headless --data-dir "$data" --script "$script" >"$work/$name.web" \
    2>"$work/$name.web-log"
  web_status=$?
  for log in "$work/$name.native-log" "$work/$name.web-log"; do
    sed -e 's/\x1b\[[0-9;]*m//g' "$log" >>"${log%-log}"
  done
  if [ "$native_status" -ne "$web_status" ]; then
    echo "FAILED: $name: exit $native_status natively, $web_status under node"
    failed=$((failed + 1))
  elif ! cmp -s "$work/$name.native" "$work/$name.web"; then
    echo "FAILED: $name: the outputs differ (native, then node):"
    diff "$work/$name.native" "$work/$name.web" | head -n 20
    failed=$((failed + 1))
  elif [ ! -s "$work/$name.native" ]; then
    echo "FAILED: $name printed nothing"
    failed=$((failed + 1))
  else
    echo "ok: $name ($(wc -l <"$work/$name.native") lines alike)"
    passed=$((passed + 1))
  fi
done
echo "parity: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
