#!/bin/bash
# Renders the hand-drawn pawpath.svg to the PNG sizes the desktop's icon theme looks up, beside
# it. Run after changing the SVG (needs rsvg-convert, Debian's librsvg2-bin); the PNGs are kept
# in the repository so that building and installing need no SVG renderer.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
for size in 16 24 32 48 64 128 256 512; do
  rsvg-convert -w "$size" -h "$size" "$here/pawpath.svg" -o "$here/pawpath-$size.png"
done
