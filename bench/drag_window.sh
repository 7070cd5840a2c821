#!/usr/bin/env bash
# CPU of a finger held on the board and moved cell to cell, in a real window: starts the game on
# a puzzle in a window (under Xvfb when no display is set), presses on the board, moves along a
# row and back at 60 moves a second for GM_DRAG_SECONDS (10) seconds with xdotool, and reports
# the game's CPU share of a core over the drag, counted by the scheduler (every thread's
# schedstat run time, in nanoseconds, not 10 ms ticks) and, when this script started its own
# Xvfb, the X server's share too. With sgt-pattern installed (Debian's sgt-puzzles) the same
# gesture runs over the same 10 x 18 board at the game's cell pitch (GM_DRAG_PITCH pixels, by
# default the window's width / 15, which is the game's pitch for that puzzle), in the same
# display, for comparison; each program's window size is printed beside its figures.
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

# Nanoseconds on a CPU of every thread of a process, from the scheduler's own accounting.
run_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'; }
x_ns() { [ -n "$xvfb_pid" ] && run_ns "$xvfb_pid" || echo 0; }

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
  local c0 c1 x0s x1s t0 t1 i=0
  c0=$(run_ns "$app_pid")
  x0s=$(x_ns)
  t0=$(date +%s.%N)
  local end=$((SECONDS + seconds))
  while [ $SECONDS -lt $end ]; do
    local k=$((i % (2 * steps)))
    [ $k -ge $steps ] && k=$((2 * steps - k))
    xdotool mousemove --window "$wid" $((x0 + (x1 - x0) * k / steps)) "$y"
    sleep 0.016
    i=$((i + 1))
  done
  c1=$(run_ns "$app_pid")
  x1s=$(x_ns)
  t1=$(date +%s.%N)
  xdotool mouseup 1
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=
  awk -v c="$((c1 - c0))" -v x="$((x1s - x0s))" -v a="$t0" -v b="$t1" -v n="$i" -v name="$name" \
    -v size="${WIDTH}x${HEIGHT}" -v own="$xvfb_pid" \
    'BEGIN {printf "  %-12s CPU %6.2f %% of a core", name, c / 1e7 / (b - a);
            if (own != "") printf ", X server %5.2f %%", x / 1e7 / (b - a);
            printf " over %.1f s, %d moves, window %s\n", b - a, n, size}'
}

echo "held drag along a board row in a window, ${seconds} s each:"
drag gridmark 0.61 0.34 0.93 "$game" --data-dir "$work/data" "$@"
pattern=$(command -v sgt-pattern || echo /usr/games/sgt-pattern)
if [ -x "$pattern" ]; then
  width=$(printf '%s\n' "$@" | awk -F x '/^[0-9]+x[0-9]+$/ {print $1; exit}')
  pitch=${GM_DRAG_PITCH:-$(( ${width:-540} / 15 ))}
  PATTERN_TILESIZE=$pitch drag sgt-pattern 0.75 0.45 0.92 "$pattern" 10x18
else
  echo "  (install sgt-puzzles to compare with sgt-pattern over the same board)"
fi
