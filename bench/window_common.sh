# Shared by the window benchmarks and window tests (sourced): a work folder and a display for
# the programs under test, both gone on exit. Sets `work`, `DISPLAY` (a private Xvfb when none
# is set) and the cleanup that kills `app_pid` (the caller's program, once started) and the Xvfb.
#   name=NAME; source bench/window_common.sh
work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "$name: no DISPLAY and no Xvfb" >&2; exit 2; }
  for n in $(seq 90 120); do [ -e /tmp/.X11-unix/X$n ] || break; done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
fi
