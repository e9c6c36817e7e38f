# Shared by the benchmark scripts (sourced).

# CPU time in nanoseconds over a process's threads (schedstat is finer than
# stat's ticks); a thread may end while they are read.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{sum += $1} END {printf "%.0f\n", sum}'; }

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# A over B with two decimals, or "-" where B is not above 0.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf (b > 0 ? "%.2f" : "-"), a / b}'; }

# Samples a running process for SECONDS: sets cpu_used and xserver_used to the
# CPU in nanoseconds that it and the X server (XVFB_PID) took meanwhile, and
# peak to its peak memory (VmHWM) in KiB.
sample() { # pid seconds
  local pid=$1 cpu0 x0 cpu1 x1
  cpu0=$(cpu_ns "$pid"); x0=$(cpu_ns "$XVFB_PID")
  sleep "$2"
  cpu1=$(cpu_ns "$pid"); x1=$(cpu_ns "$XVFB_PID")
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  cpu_used=$((cpu1 - cpu0))
  xserver_used=$((x1 - x0))
}
