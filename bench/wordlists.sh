#!/usr/bin/env bash
# Word lists of 10,000, 100,000 and 1,000,000 generated words, side by side
# with the floor of reading the same file into a std::vector<std::string> with
# std::getline (and writing it back with one write). Each figure is the median
# of RUNS runs (default 5), each in a process of its own; memory is how far the
# process's peak rose during the step.
#   usage: bench/wordlists.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}

bash scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPBV_BENCH=ON -DPBV_TESTS=OFF >/dev/null
cmake --build build-bench --target bench_wordlists >/dev/null
bench=build-bench/bench/bench_wordlists

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

for n in 10000 100000 1000000; do
  file=$work/w$n.pdq
  "$bench" generate $n "$file"
  for i in $(seq "$runs"); do
    for mode in floor-load show-load dialog merge floor-write save-all; do
      echo "$n $mode $("$bench" $mode "$file" 2>/dev/null)" >>"$work/results"
    done
    [ $n -eq 1000000 ] && echo "$n gestures $("$bench" gestures "$file" 2>/dev/null | tr '\n' ' ')" >>"$work/results"
  done
  echo "$n words done" >&2
done

get() { awk -v n="$1" -v m="$2" -v c="$3" '$1 == n && $2 == m {print $c}' "$work/results" | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf (b > 0 ? "%.2f" : "-"), a / b}'; }
echo
echo "Medians of $runs runs; time in ms, memory in KiB that the step's peak rose."
printf '%-9s %-26s %10s %10s %10s %10s %8s %8s\n' words step "floor ms" "ms" "floor KiB" KiB "time x" "mem x"
for n in 10000 100000 1000000; do
  size=$(stat -c %s "$work/w$n.pdq" 2>/dev/null || echo 0)
  for pair in "show load (FormShow):show-load:floor-load" "dialog, start to list:dialog:floor-load" \
              "Vereinigen... itself:merge:floor-load" "SaveAll:save-all:floor-write"; do
    IFS=: read -r label mode floor <<<"$pair"
    ft=$(get $n "$floor" 3); fm=$(get $n "$floor" 4); t=$(get $n "$mode" 3); m=$(get $n "$mode" 4)
    printf '%-9s %-26s %10.1f %10.1f %10s %10s %8s %8s\n' $n "$label" "$ft" "$t" "$fm" "$m" "$(ratio "$t" "$ft")" "$(ratio "$m" "$fm")"
  done
done
echo
echo "At 1,000,000 words, ms: scroll to the end $(get 1000000 gestures 3), select the last word $(get 1000000 gestures 5), remove the first $(get 1000000 gestures 7)"
