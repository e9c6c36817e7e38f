#!/usr/bin/env bash
# How the pictures were drawn (ImageMagick). They are kept as JPEG files and
# embedded in the program; run this only to draw them anew.
set -euo pipefail
cd "$(dirname "$0")"
font=DejaVu-Sans-Bold

# A slice of bread at x, y in scale s: crust, then crumb. Appends to `args`.
bread() {
  local x=$1 y=$2 s=$3
  args+=(-fill '#a0522d' -stroke '#5c2e0e' -strokewidth $((2 * s))
    -draw "roundrectangle $x,$((y + 8 * s)) $((x + 44 * s)),$((y + 48 * s)) $((6 * s)),$((6 * s))"
    -draw "circle $((x + 12 * s)),$((y + 12 * s)) $((x + 12 * s)),$((y + 2 * s))"
    -draw "circle $((x + 32 * s)),$((y + 12 * s)) $((x + 32 * s)),$((y + 2 * s))"
    -fill '#f5deb3' -stroke none
    -draw "roundrectangle $((x + 5 * s)),$((y + 13 * s)) $((x + 39 * s)),$((y + 43 * s)) $((4 * s)),$((4 * s))"
    -draw "circle $((x + 12 * s)),$((y + 13 * s)) $((x + 12 * s)),$((y + 6 * s))"
    -draw "circle $((x + 32 * s)),$((y + 13 * s)) $((x + 32 * s)),$((y + 6 * s))")
}

args=(); bread 40 60 2; bread 270 60 2
convert -size 400x256 gradient:'#fff6d5-#ffc94d' "${args[@]}" \
  -stroke '#c0392b' -strokewidth 6 -fill none -draw 'arc 150,40 250,120 200,340' \
  -fill '#c0392b' -stroke none -draw 'polygon 240,62 262,70 246,88' \
  -stroke '#2e86c1' -strokewidth 6 -fill none -draw 'arc 150,110 250,190 20,160' \
  -fill '#2e86c1' -stroke none -draw 'polygon 160,168 138,160 154,142' \
  -font $font -pointsize 26 -fill '#5c2e0e' -annotate +28+232 'Pausenbrotvertauscher' \
  -quality 90 picture108.jpg

convert -size 241x45 xc:'#2e86c1' \
  -font $font -pointsize 17 -fill white -annotate +10+29 'Pausenbrot-Sponsor' \
  -fill '#ffc94d' -draw 'circle 222,22 222,8' -fill '#5c2e0e' -draw 'circle 222,22 222,15' \
  -quality 90 picture107.jpg

args=(); bread 8 16 1; bread 120 16 1
convert -size 173x99 gradient:'#ffc94d-#fff6d5' "${args[@]}" \
  -fill '#c0392b' -stroke none -draw 'polygon 62,36 104,36 104,28 116,40 104,52 104,44 62,44' \
  -font $font -pointsize 12 -fill '#5c2e0e' -annotate +9+88 'Pausenbrotvertauscher' \
  -quality 90 picture106.jpg

# The title runs up the left edge: the About window lays boxes over the lower right.
args=(); bread 60 40 2
convert -size 179x400 gradient:'#ffffff-#9a9a9a' "${args[@]}" -colorspace Gray \
  -font $font -pointsize 15 -fill '#333333' -annotate 270x270+30+390 'Pausenbrotvertauscher  v2.50' \
  -quality 90 picture105.jpg
