#!/usr/bin/env bash
# Runs the word show for a long time on a private Xvfb, with a random font and
# a random size for each word, over a word list of very short and very long
# words, and samples the program every few seconds. Fails unless the resident
# memory stays flat after the first minute, the program stays near idle, and
# it still ends on the first mouse move.
#   usage: scripts/longrun.sh [PROGRAM] [SECONDS] [SAMPLES.csv]
# The samples (seconds, resident KiB, program CPU ms, X server CPU ms) go to
# SAMPLES.csv when it is given.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/pausenbrotvertauscher}")
seconds=${2:-3600}
samples=${3:-}
interval=5
settle=$(( seconds >= 120 ? 60 : seconds / 2 ))  # memory may grow while the fonts and sizes are first met
growth_limit_kib=4096  # allowed growth after that, for allocator noise
cpu_limit_permille=20  # 2 % of one core, averaged after the first minute

work=$(mktemp -d)
XVFB_PID=""
saver=""
cleanup() {
  [ -n "$saver" ] && kill "$saver" 2>/dev/null && wait "$saver" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

source scripts/xvfb.sh
start_xvfb 1280x1024x24 "$work"

# Short words, words as long as the built-in ones, and words too wide for the
# screen at any size, which the show shrinks as far as it can.
mkdir "$work/saver"
cp "$program" "$work/saver/pausenbrotvertauscher"
awk 'BEGIN {
  srand(11)
  split("196 214 220 223 228 246 252", umlaut, " ")
  for (i = 0; i < 3000; i++) {
    r = rand()
    n = r < 0.4 ? 1 + int(rand() * 4) : r < 0.9 ? 10 + int(rand() * 40) : 100 + int(rand() * 300)
    w = ""
    for (j = 0; j < n; j++) {
      if (rand() < 0.05) w = w sprintf("%c", umlaut[1 + int(rand() * 7)])
      else w = w substr("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-", 1 + int(rand() * 53), 1)
    }
    printf "%s\r\n", w
  }
}' >"$work/saver/lang-und-kurz.pdq" # code page 1252: the umlauts are one byte each
printf '0\r\n16777215\r\n30\r\nDejaVu Sans\r\n%s\r\n1\r\n1\r\n1\r\n' "$work/saver/lang-und-kurz.pdq" >"$work/saver/paus42.cfg"

xdotool mousemove 640 512
"$work/saver/pausenbrotvertauscher" /s &
saver=$!
for _ in $(seq 300); do
  xdotool search --onlyvisible --class '^TfrmRozudav$' >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool search --onlyvisible --class '^TfrmRozudav$' >/dev/null || { echo "longrun: the show never appeared" >&2; exit 1; }

cpu_ms() { awk '{print int(($14 + $15) * 1000 / ticks)}' ticks="$(getconf CLK_TCK)" "/proc/$1/stat"; }
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

start=$(date +%s)
: >"$work/samples"
while :; do
  now=$(( $(date +%s) - start ))
  kill -0 "$saver" 2>/dev/null || { echo "longrun: the program ended by itself after ${now} s" >&2; exit 1; }
  echo "$now $(rss_kib "$saver") $(cpu_ms "$saver") $(cpu_ms "$XVFB_PID")" >>"$work/samples"
  [ "$now" -ge "$seconds" ] && break
  sleep "$interval"
done
[ -n "$samples" ] && tr ' ' ',' <"$work/samples" | sed '1i seconds,rss_kib,program_cpu_ms,xserver_cpu_ms' >"$samples"

# The first move of the mouse ends the show.
xdotool mousemove 700 560
ended=no
for _ in $(seq 100); do
  kill -0 "$saver" 2>/dev/null || { ended=yes; break; }
  sleep 0.1
done
if [ "$ended" = yes ]; then wait "$saver" || true; saver=""; fi

read -r first_rss < <(awk 'NR == 1 {print $2}' "$work/samples")
read -r t0 rss0 cpu0 x0 < <(awk -v s=$settle '$1 >= s {print; exit}' "$work/samples")
read -r t1 rss1 cpu1 x1 < <(tail -n1 "$work/samples")
peak=$(awk -v s=$settle '$1 >= s && $2 > m {m = $2} END {print m}' "$work/samples")
elapsed_ms=$(( (t1 - t0) * 1000 ))
cpu_permille=$(( elapsed_ms > 0 ? (cpu1 - cpu0) * 1000 / elapsed_ms : 0 ))
x_permille=$(( elapsed_ms > 0 ? (x1 - x0) * 1000 / elapsed_ms : 0 ))

echo "longrun: ${t1} s of words with random fonts and sizes"
echo "longrun: resident memory ${first_rss} KiB at the start, ${rss0} KiB at ${t0} s, ${rss1} KiB at the end, peak ${peak} KiB after ${t0} s"
echo "longrun: CPU after ${t0} s: program $((cpu1 - cpu0)) ms ($((cpu_permille / 10)).$((cpu_permille % 10)) %), X server $((x1 - x0)) ms ($((x_permille / 10)).$((x_permille % 10)) %)"
echo "longrun: ended on the first mouse move: $ended"

status=0
if [ $((peak - rss0)) -gt $growth_limit_kib ]; then
  echo "longrun: FAILED: memory grew by $((peak - rss0)) KiB after the first minute" >&2; status=1
fi
if [ $cpu_permille -gt $cpu_limit_permille ]; then
  echo "longrun: FAILED: the program is not idle between words" >&2; status=1
fi
if [ "$ended" != yes ]; then
  echo "longrun: FAILED: the mouse move did not end the show" >&2; status=1
fi
[ $status -eq 0 ] && echo "longrun: passed"
exit $status
