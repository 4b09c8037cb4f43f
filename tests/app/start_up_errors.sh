#!/usr/bin/env bash
# A data folder the game cannot run on, or a window with no display to open on, stops the game
# at once: one line saying why, exit 2.
# Usage: start_up_errors.sh NYLA DATA_DIR
set -u
nyla=$1 data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0

# expect NAME PATTERN ARGS...: exit 2 and one line on stderr matching PATTERN
expect() {
  local name=$1 pattern=$2
  shift 2
  "$nyla" "$@" >"$work/out" 2>"$work/err" </dev/null
  local code=$? lines
  lines=$(wc -l <"$work/err")
  if [ "$code" != 2 ] || [ "$lines" != 1 ] || ! grep -q -- "$pattern" "$work/err"; then
    echo "FAIL $name: exit $code, $lines line(s):"
    cat "$work/err"
    fails=$((fails + 1))
  fi
}

copy() { rm -rf "$work/d" && cp -r "$data" "$work/d"; }

mkdir -p "$work/empty"
expect "no tables" "empty/sprites.tsv: missing" --headless --frames 1 --data-dir "$work/empty"
expect "no folder" "nowhere/sprites.tsv: missing" --headless --frames 1 --data-dir "$work/nowhere"
copy && rm "$work/d/sounds.tsv"
expect "no sounds" "d/sounds.tsv: missing" --headless --frames 1 --data-dir "$work/d"
copy && echo "spr_broken 1 2" >>"$work/d/sprites.tsv"
expect "broken sprites" "d/sprites.tsv:[0-9]*:" --headless --frames 1 --data-dir "$work/d"
copy && echo "snd_broken loud 1" >>"$work/d/sounds.tsv"
expect "broken sounds" "d/sounds.tsv:[0-9]*:" --headless --frames 1 --data-dir "$work/d"
copy && rm -r "$work/d/texts"
expect "no texts" "d/texts: missing" --headless --frames 1 --data-dir "$work/d"
copy && rm -r "$work/d/texts"/* 
expect "empty texts" "d/texts: holds no text tables" --headless --frames 1 --data-dir "$work/d"
copy && echo "not-a-number text" >>"$work/d/texts/captions/scrPuppetShow_eng.txt"
expect "broken text" "scrPuppetShow_eng.txt:[0-9]*:" --headless --frames 1 --data-dir "$work/d"
copy && echo "pshow_broken smooth open" >>"$work/d/paths.tsv"
expect "broken paths" "d/paths.tsv:[0-9]*:" --headless --frames 1 --data-dir "$work/d"
copy && rm -f "$work/d/paths.tsv" && mkdir "$work/d/paths.tsv"
expect "paths a folder" "d/paths.tsv: is a folder" --headless --frames 1 --data-dir "$work/d"
# the window and a scenario check the same before anything opens
expect "window" "empty/sprites.tsv: missing" --data-dir "$work/empty"
expect "frames out of range" "--frames needs a whole number" --headless --frames 2000000000

# No display and no video driver chosen: one line and exit 2 at once, not a game run unseen;
# a driver chosen on purpose still opens its window.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
printf 'room portroom\nwait 2\n' >"$work/two.nyla"
for args in "--save-dir $work/save" "--script $work/two.nyla"; do
  start=$(date +%s%N)
  # shellcheck disable=SC2086
  timeout 10 "${no_display[@]}" "$nyla" $args >"$work/out" 2>"$work/err" </dev/null
  code=$? ms=$((($(date +%s%N) - start) / 1000000)) lines=$(wc -l <"$work/err")
  if [ "$code" != 2 ] || [ "$lines" != 1 ] || [ "$ms" -gt 2000 ] || ! grep -q "no display" "$work/err"; then
    echo "FAIL no display ($args): exit $code after $ms ms, $lines line(s):"
    cat "$work/err"
    fails=$((fails + 1))
  fi
done
if ! "${no_display[@]}" SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
  "$nyla" --script "$work/two.nyla" --save-dir "$work/save" >"$work/out" 2>&1; then
  echo "FAIL the dummy video driver chosen on purpose:"; cat "$work/out"; fails=$((fails + 1))
fi

# the tree's own data runs
if ! "$nyla" --headless --frames 2 --data-dir "$data" >/dev/null 2>"$work/err"; then
  echo "FAIL the tree's data:"; cat "$work/err"; fails=$((fails + 1))
fi
exit $((fails > 0))
