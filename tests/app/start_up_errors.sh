#!/usr/bin/env bash
# A data folder the game cannot run on stops it at once: one line naming the file, exit 2.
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
copy && rm -f "$work/d/paths.tsv" && mkdir "$work/d/paths.tsv"
expect "paths a folder" "d/paths.tsv: is a folder" --headless --frames 1 --data-dir "$work/d"
# the window and a scenario check the same before anything opens
expect "window" "empty/sprites.tsv: missing" --data-dir "$work/empty"
expect "frames out of range" "--frames needs a whole number" --headless --frames 2000000000

# the tree's own data runs
if ! "$nyla" --headless --frames 2 --data-dir "$data" >/dev/null 2>"$work/err"; then
  echo "FAIL the tree's data:"; cat "$work/err"; fails=$((fails + 1))
fi
exit $((fails > 0))
