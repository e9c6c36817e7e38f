#!/usr/bin/env bash
# Reads the compiler's dependency records of a build (default build/) and
# checks that the program's folders include each other in no cycle, of any
# length. Prints which folder includes which; with --edges FILE it reads
# such lines ("a -> b") from FILE instead of a build.
#   usage: scripts/check-layers.sh [BUILD_DIR | --edges FILE]
set -euo pipefail
edges_file=
if [ "${1:-}" = --edges ]; then
  edges_file=$(realpath "$2")
fi
cd "$(dirname "$0")/.."
build=${1:-build}
root=$PWD

cycles='
  { edge[$1 " " $3] = 1; node[$1] = 1; node[$3] = 1 }
  END {
    for (a in node) for (b in node) reach[a, b] = ((a " " b) in edge)
    for (k in node) for (a in node) if (reach[a, k]) for (b in node) if (reach[k, b]) reach[a, b] = 1
    bad = 0
    # Each cycle once, named from its first folder in sort order.
    for (a in node) if (reach[a, a]) {
      bad = 1
      n = 0
      for (b in node) if (reach[a, b] && reach[b, a]) member[++n] = b
      for (i = 2; i <= n; i++)
        for (j = i; j > 1 && member[j] < member[j - 1]; j--) { t = member[j]; member[j] = member[j - 1]; member[j - 1] = t }
      if (member[1] != a) continue
      cycle = a
      for (i = 2; i <= n; i++) cycle = cycle " " member[i]
      print "folders in an include cycle: " cycle > "/dev/stderr"
    }
    exit bad
  }'

if [ -n "$edges_file" ]; then
  edges=$(cat "$edges_file")
else
  built=$(cd "$build" && pwd)
  edges=$(ninja -C "$build" -t deps | awk -v root="$root/" -v built="$built" -v layers="$built/layers/" '
  # A path relative to the build folder (as ccache with a base folder has the
  # compiler record it) made absolute, its ".." steps taken.
  function absolute(path,   n, part, out, i, k) {
    if (substr(path, 1, 1) != "/") path = built "/" path
    n = split(path, part, "/")
    k = 0
    for (i = 1; i <= n; i++) {
      if (part[i] == "" || part[i] == ".") continue
      if (part[i] == "..") { if (k > 0) k--; continue }
      out[++k] = part[i]
    }
    path = ""
    for (i = 1; i <= k; i++) path = path "/" out[i]
    return path
  }
  function folder(path,   rel, n) {
    path = absolute(path)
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
    if (target != "" && target != source) print source " -> " target
  }' | sort -u)
fi
if [ -z "$edges" ]; then
  echo "no includes between the program's folders were read${edges_file:+ from $edges_file}" >&2
  exit 1
fi
echo "$edges"
awk "$cycles" <<<"$edges"
echo "No folders include each other in a cycle."
