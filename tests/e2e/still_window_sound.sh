#!/usr/bin/env bash
# A still window costs nothing, sound included: the game in a real window (a private Xvfb) with
# music off, a press on the settings button (a menu sound opens the sound device), then a still
# screen: the device closes after its half second of silence, so the process is back to its one
# thread, and all its threads together wake at most once a second over the next five seconds.
#   tests/e2e/still_window_sound.sh GAME_BINARY
# Skips (exit 77) without Xvfb or xdotool.
set -euo pipefail
game=$1
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "no Xvfb or xdotool"; exit 77; }
# Always a private display, whatever DISPLAY says: the figures are this process's alone.
unset DISPLAY
name=still_window_sound
source "$(dirname "$0")/../../bench/window_common.sh"

mkdir -p "$work/data"
echo '{"IsMusic": 0}' >"$work/data/preferences.json"
# Sound through SDL's dummy driver: a device thread that runs in real time, as a sound card's.
SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" >"$work/out.log" 2>&1 &
app_pid=$!
sleep 4
window=$(xdotool search --pid "$app_pid" --name Gridmark | head -1)
[ -n "$window" ] || { echo "no game window"; cat "$work/out.log"; exit 1; }
threads() { ls "/proc/$app_pid/task" | wc -l; }
wakeups() { cat /proc/"$app_pid"/task/*/status | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}'; }
# The settings button of the level screen's bar at 540 x 960.
xdotool mousemove --window "$window" 42 475 click 1
sleep 0.2
during=$(threads)
sleep 2
after=$(threads)
a=$(wakeups)
sleep 5
b=$(wakeups)
echo "threads while the menu sound played: $during, after: $after; wake-ups in 5 s: $((b - a))"
fail=0
[ "$during" -ge 2 ] || { echo "FAIL: the press played no sound (no device thread)"; fail=1; }
[ "$after" -eq 1 ] || { echo "FAIL: the sound device stayed open on a still screen"; fail=1; }
[ $((b - a)) -le 5 ] || { echo "FAIL: more than one wake-up a second on a still screen"; fail=1; }
kill -0 "$app_pid" 2>/dev/null || { echo "FAIL: the game ended"; cat "$work/out.log"; fail=1; }
exit $fail
