#!/usr/bin/env bash
# Renders the committed PNG icons from the SVG (Debian: librsvg2-bin). Run after changing it.
set -euo pipefail
cd "$(dirname "$0")"
svg=io.github.kelvandrossa.Kelvandrossa.svg
for size in 48 256; do
  rsvg-convert -w "$size" -h "$size" "$svg" -o "io.github.kelvandrossa.Kelvandrossa-$size.png"
done
