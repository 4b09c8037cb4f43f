#!/usr/bin/env bash
# A display without a window manager gives no full screen: the options' switch finds the window
# as it was and keeps the game in it, with one warning. Needs xvfb-run (exit 77: skipped).
# Usage: full_screen_fallback.sh NYLA
set -u
nyla=$1
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/switch.nyla" <<'SCRIPT'
ini Vey sprauk 1
boot
until room == mainmenu within 40
wait 30
click obj_options
expect room == options
click obj_windowed
expect global fullscreen == 0
click obj_windowed
expect global fullscreen == 0
SCRIPT
# A real X display brings in its client libraries (Xlib, D-Bus), which keep what they allocate
# until the process ends: a sanitizer build's leak check would count them.
env -u SDL_VIDEODRIVER SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$nyla" --script "$work/switch.nyla" --save-dir "$work" \
  >"$work/out" 2>&1
code=$?
if [ "$code" != 0 ] || [ "$(grep -c "no full screen" "$work/out")" != 2 ]; then
  echo "FAIL: exit $code"
  cat "$work/out"
  exit 1
fi
