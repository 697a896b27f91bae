#!/usr/bin/env bash
# Renders the PNG sizes of the program icon from tessaril.svg. The PNGs are
# committed, so the build does not need this; run it after changing the SVG
# (it needs rsvg-convert, Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
for size in 16 32 48 256; do
    mkdir -p "$size"
    rsvg-convert --width "$size" --height "$size" --output "$size/tessaril.png" tessaril.svg
done
