#!/usr/bin/env bash
# Reads the compiler's dependency records of a build (default build/) and
# checks that no two of the program's folders include each other, directly
# or through a third. Prints which folder reaches which.
#   usage: scripts/check-layers.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
root=$PWD

ninja -C "$build" -t deps | awk -v root="$root/" -v layers="$root/$build/layers/" '
  function folder(path,   rel, n) {
    if (index(path, layers) == 1) {        # a header seen through a layer: drop the layer
      rel = substr(path, length(layers) + 1)
      sub(/^[^\/]+\//, "", rel)
    } else if (index(path, root) == 1) {
      rel = substr(path, length(root) + 1)
    } else {
      return ""
    }
    if (rel ~ /^(tests|bench|fuzz)\// || rel ~ /_autogen\// || rel ~ /^[^\/]*$/) return ""
    n = split(rel, part, "/")
    rel = part[1]
    for (i = 2; i < n; i++) rel = rel "/" part[i]
    return rel
  }
  /^[^ ]/ { first = 1; next }
  /^    / {
    path = $1
    if (first) { source = folder(path); first = 0; next }
    if (source == "") next
    target = folder(path)
    if (target != "" && target != source) edge[source " " target] = 1
  }
  END {
    bad = 0
    for (e in edge) {
      split(e, ft, " ")
      print ft[1] " -> " ft[2]
      if ((ft[2] " " ft[1]) in edge && ft[1] < ft[2]) {
        print "folders include each other: " ft[1] " and " ft[2] > "/dev/stderr"
        bad = 1
      }
    }
    exit bad
  }' | sort
echo "No two folders include each other."
