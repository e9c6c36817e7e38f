#!/usr/bin/env bash
# How the icon's pictures were drawn (ImageMagick), from the same shapes as
# ../pausenbrotvertauscher.svg: two slices of bread swapping places on black.
# They are kept as PNG files; run this only to draw them anew.
set -euo pipefail
cd "$(dirname "$0")"
for size in 48 128; do
  scale=$(echo "scale=4; $size * 8 / 64" | bc)
  convert -size $((size * 8))x$((size * 8)) xc:none \
    -draw "scale $scale,$scale fill #000000 roundrectangle 2,2 62,62 10,10" \
    -draw "scale $scale,$scale stroke #5a3a12 stroke-width 2 stroke-linejoin round fill #e8b562 path 'M9 20 a7 7 0 0 1 4 -12 h10 a7 7 0 0 1 4 12 v13 h-18 z'" \
    -draw "scale $scale,$scale stroke #5a3a12 stroke-width 2 stroke-linejoin round fill #d9963c path 'M37 43 a7 7 0 0 1 4 -12 h10 a7 7 0 0 1 4 12 v13 h-18 z'" \
    -draw "scale $scale,$scale fill none stroke #ffffff stroke-width 3 stroke-linecap round stroke-linejoin round path 'M30 14 q12 -2 14 12' path 'M39 22 l5 5 l4 -6' path 'M34 50 q-12 2 -14 -12' path 'M25 42 l-5 -5 l-4 6'" \
    -resize ${size}x${size} -strip PNG32:pausenbrotvertauscher-$size.png
done
