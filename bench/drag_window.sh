#!/usr/bin/env bash
# CPU of a finger held on the board and moved cell to cell, in a real window: starts the game on
# a puzzle in a window (under Xvfb when no display is set), presses on the board, moves along a
# row and back at 60 moves a second for GM_DRAG_SECONDS (10) seconds with xdotool, and reports
# the game's CPU share of a core over the drag. With sgt-pattern installed (Debian's
# sgt-puzzles) the same gesture runs over its 15 x 15 board in the same display for comparison.
#   bench/drag_window.sh [GAME_BINARY] [GAME OPTIONS...]
# The default binary is build/release/bin/gridmark (./run.sh builds it); the default puzzle is
# symbols_clef (10 x 18, touch control) in a 540 x 960 window.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/bin/gridmark}
shift || true
seconds=${GM_DRAG_SECONDS:-10}
settle=${GM_DRAG_SETTLE:-4}
[ -x "$game" ] || { echo "drag_window: no game binary at $game (run ./run.sh --help first)" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "drag_window: xdotool is needed" >&2; exit 2; }
[ $# -gt 0 ] || set -- --window 540x960 --level symbols_clef

name=drag_window
source bench/window_common.sh

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }

# drag NAME ROW X_FROM X_TO COMMAND...: the row and the ends of the stroke as fractions of the
# window; prints the CPU % of a core the program used while the finger moved.
drag() {
  local name=$1 row=$2 from=$3 to=$4
  shift 4
  "$@" >"$work/$name.log" 2>&1 &
  app_pid=$!
  sleep "$settle"
  kill -0 "$app_pid" 2>/dev/null || { echo "drag_window: $name ended early:" >&2; cat "$work/$name.log" >&2; exit 1; }
  local wid
  wid=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | tail -1)
  [ -n "$wid" ] || { echo "drag_window: no window of $name" >&2; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  local y x0 x1 steps=12
  y=$(awk -v h="$HEIGHT" -v f="$row" 'BEGIN {printf "%d", h * f}')
  x0=$(awk -v w="$WIDTH" -v f="$from" 'BEGIN {printf "%d", w * f}')
  x1=$(awk -v w="$WIDTH" -v f="$to" 'BEGIN {printf "%d", w * f}')
  xdotool mousemove --window "$wid" "$x0" "$y" mousedown 1
  sleep 0.2
  local c0 c1 t0 t1 i=0
  c0=$(cpu_ticks)
  t0=$(date +%s.%N)
  local end=$((SECONDS + seconds))
  while [ $SECONDS -lt $end ]; do
    local k=$((i % (2 * steps)))
    [ $k -ge $steps ] && k=$((2 * steps - k))
    xdotool mousemove --window "$wid" $((x0 + (x1 - x0) * k / steps)) "$y"
    sleep 0.016
    i=$((i + 1))
  done
  c1=$(cpu_ticks)
  t1=$(date +%s.%N)
  xdotool mouseup 1
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=
  awk -v c="$((c1 - c0))" -v t="$ticks" -v a="$t0" -v b="$t1" -v n="$i" -v name="$name" \
    'BEGIN {printf "  %-12s CPU %6.2f %% of a core over %.1f s, %d moves\n", name, c * 100 / t / (b - a), b - a, n}'
}

echo "held drag along a board row in a window, ${seconds} s each:"
drag gridmark 0.61 0.34 0.93 "$game" --data-dir "$work/data" "$@"
pattern=$(command -v sgt-pattern || echo /usr/games/sgt-pattern)
if [ -x "$pattern" ]; then
  drag sgt-pattern 0.75 0.45 0.92 "$pattern" 15x15
else
  echo "  (install sgt-puzzles to compare with sgt-pattern over a 15 x 15 board)"
fi
