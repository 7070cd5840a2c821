#!/usr/bin/env bash
# Wake-ups and CPU of a still game window: starts the game in a real window (under Xvfb when no
# display is set), lets the first screen settle, then samples the process once a second for
# GM_STILL_SECONDS (10) seconds and reports, per second, the main thread's wake-ups (voluntary
# context switches: each sleep it ends), every thread's wake-ups and the CPU share, as median
# and 99th percentile, then its threads and its resident and anonymous memory.
#   bench/still_window.sh [GAME_BINARY] [GAME OPTIONS...]
# The default binary is build/release/bin/gridmark (./run.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/bin/gridmark}
shift || true
seconds=${GM_STILL_SECONDS:-10}
settle=${GM_STILL_SETTLE:-4}
[ -x "$game" ] || { echo "still_window: no game binary at $game (run ./run.sh --help first)" >&2; exit 2; }

name=still_window
source bench/window_common.sh

"$game" --data-dir "$work/data" "$@" >"$work/out.log" 2>&1 &
app_pid=$!
sleep "$settle"
kill -0 "$app_pid" 2>/dev/null || { echo "still_window: the game ended early:" >&2; cat "$work/out.log" >&2; exit 1; }

ticks=$(getconf CLK_TCK)
main_switches() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$app_pid/task/$app_pid/status"; }
all_switches() { cat /proc/"$app_pid"/task/*/status | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}'; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }

: >"$work/samples"
m0=$(main_switches); a0=$(all_switches); c0=$(cpu_ticks)
for _ in $(seq "$seconds"); do
  sleep 1
  m1=$(main_switches); a1=$(all_switches); c1=$(cpu_ticks)
  echo "$((m1 - m0)) $((a1 - a0)) $((c1 - c0))" >>"$work/samples"
  m0=$m1; a0=$a1; c0=$c1
done

# Nearest-rank median and 99th percentile of one column.
stat() {
  sort -n | awk -v col="$1" '{v[NR] = $1} END {
    m = v[int((NR + 1) / 2)]; r = int(0.99 * NR + 0.999); if (r < 1) r = 1; if (r > NR) r = NR
    printf "%s median %s p99 %s", col, m, v[r] }'
}
echo "still window, $seconds one-second samples after ${settle} s to settle:"
echo "  $(cut -d' ' -f1 "$work/samples" | stat 'main-thread wake-ups/s:')"
echo "  $(cut -d' ' -f2 "$work/samples" | stat 'all-thread wake-ups/s: ')"
echo "  $(cut -d' ' -f3 "$work/samples" | awk -v t="$ticks" '{print $1 * 100 / t}' | stat 'CPU % of a core:       ')"
echo "  threads: $(ls "/proc/$app_pid/task" | wc -l) ($(cat /proc/"$app_pid"/task/*/comm | sort | uniq -c | awk '{printf "%s%s x%d", sep, $2, $1; sep=", "}'))"
echo "  RSS: $(awk '/^VmRSS/ {print $2 / 1024 " MB"}' "/proc/$app_pid/status"), anonymous: $(awk '/^RssAnon/ {print $2 / 1024 " MB"}' "/proc/$app_pid/status")"
