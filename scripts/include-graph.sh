#!/usr/bin/env bash
# Prints the includes between the folders of one top folder (game by default), one line per
# pair: "FROM -> TO (COUNT)". A pair that also appears the other way round is a folder cycle.
# Usage: include-graph.sh [TOP]
set -euo pipefail
top=${1:-game}
cd "$(dirname "$0")/.."
grep -rHoE --include='*.cpp' --include='*.h' "^[ \t]*#[ \t]*include[ \t]*\"$top/[^/\"]+/" "$top" |
  awk -F: -v top="$top" '{
    split($1, from, "/")
    to = $2
    sub("^.*\"" top "/", "", to)
    sub("/$", "", to)
    if (from[2] != to) edges[from[2] " -> " to]++
  }
  END { for (edge in edges) printf "%s (%d)\n", edge, edges[edge] }' | sort
