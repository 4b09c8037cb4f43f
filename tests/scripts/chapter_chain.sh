#!/usr/bin/env bash
# The chapter's stretches chain: the `ini` lines at the top of each stretch are exactly the save
# state the stretch before it ends with (every key of sections "save" and "dat" that differs
# from what a plain start leaves, and always `lastroom`, `prevroom` and "dat"); and played one
# after another in one run, each without its top lines, they take a new game as far as the last
# one goes, without an error in the log. The stretches are named in LIST, one a line in playing
# order (`#` comments); a line `...` stands for stretches still to be written: the one after it
# starts from the state the story has there, and the chain is checked and played in one run on
# either side of it.
# Usage: chapter_chain.sh NYLA SCRIPTS_DIR [LIST]   (LIST: SCRIPTS_DIR/chapter_chain.list)
set -u
nyla=$1 dir=$2 list=${3:-$2/chapter_chain.list}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mapfile -t stretches < <(sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$list")
if [ "${#stretches[@]}" -eq 0 ]; then
  echo "FAIL $list names no stretch" >&2
  exit 1
fi
for s in "${stretches[@]}"; do
  if [ "$s" != "..." ] && [ ! -f "$dir/$s.nyla" ]; then
    echo "FAIL $list names $s, which is not in $dir" >&2
    exit 1
  fi
done
fails=0

# Plays a script on a fresh save folder and lists the file's keys, "SECTION KEY VALUE" a line.
play() {
  rm -rf "$work/save" && mkdir "$work/save"
  if ! "$nyla" --headless --script "$1" --save-dir "$work/save" >"$work/out" 2>&1; then
    echo "FAIL $1 does not play through:" >&2
    cat "$work/out" >&2
    exit 1
  fi
  awk '/^\[/ { s = substr($0, 2, length($0) - 2); next }
       (s == "save" || s == "dat") && match($0, /^[^=]+=/) {
         v = substr($0, RLENGTH + 1); gsub(/^"|"$/, "", v); print s, substr($0, 1, RLENGTH - 1), v }' \
    "$work/save/savedata4.ini" | sort
}

printf 'room edgeroom\nwait 10\n' >"$work/plain.nyla"
play "$work/plain.nyla" >"$work/plain"
for i in $(seq 0 $((${#stretches[@]} - 2))); do
  from=${stretches[$i]} to=${stretches[$((i + 1))]}
  [ "$from" = "..." ] || [ "$to" = "..." ] && continue
  play "$dir/$from.nyla" >"$work/end"
  awk 'NR == FNR { plain[$1 " " $2] = $3; next }
       $1 == "dat" || $2 == "lastroom" || $2 == "prevroom" || plain[$1 " " $2] != $3' \
    "$work/plain" "$work/end" | sort >"$work/want"
  sed -n 's/^ini //p' "$dir/$to.nyla" | sort >"$work/have"
  if ! diff "$work/want" "$work/have" >"$work/diff"; then
    echo "FAIL $to.nyla does not start where $from.nyla ends (< the end's save, > its ini lines):"
    cat "$work/diff"
    fails=$((fails + 1))
  fi
done

# Each unbroken run in one go: its first stretch, then each later one from after its `room` line.
whole() {
  [ "$#" -eq 0 ] && return 0
  cp "$dir/$1.nyla" "$work/whole.nyla"
  for to in "${@:2}"; do
    awk 'started; /^room / { started = 1 }' "$dir/$to.nyla" >>"$work/whole.nyla"
  done
  if ! (play "$work/whole.nyla" >/dev/null); then
    echo "FAIL the $# stretches from $1 in one run (the first stretch, then each later one after its room line)" >&2
    exit 1
  fi
  # A normal play-through logs no error.
  if grep -q ": error: " "$work/out"; then
    echo "FAIL the $# stretches from $1 in one run logged errors:"
    grep ": error: " "$work/out" | sort | uniq -c
    fails=$((fails + 1))
  fi
}
run=()
for s in "${stretches[@]}"; do
  if [ "$s" = "..." ]; then
    whole "${run[@]}"
    run=()
  else
    run+=("$s")
  fi
done
whole "${run[@]}"
exit $((fails > 0))
