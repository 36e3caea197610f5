#!/usr/bin/env bash
# Plays a scripted game in the real program, ends it one way, starts the program again on the same
# player folder, clicks "resume game" and fails unless the station dumped then is the station that
# was saved, byte for byte.
#   resume-run.sh GAME SCRIPTS WORK VARIANT
# VARIANT: menu  (Escape, which saves, then "quit"),
#          close (the window's close request),
#          kill  (focus loss, which saves, then SIGKILL; the saved state comes from a second run of
#                 the same seed and script that stops just before the focus loss).
set -euo pipefail
game=$1 scripts=$2 work=$3 variant=$4
rm -rf "$work"
mkdir -p "$work/user"
played="$work/played.txt"

run() {  # run NAME ARGS...: the program headless with seed 7, its log kept
  local name=$1
  shift
  "$game" --headless --seed 7 "$@" >"$work/$name.log" 2>&1
}

case $variant in
  menu | close)
    tail=$([[ $variant == menu ]] && echo quit-through-menu.txt || echo close-window.txt)
    cat "$scripts/played-game.txt" "$scripts/$tail" >"$played"
    run first --frames 4000 --input "$played" --user-dir "$work/user" --dump-state "$work/saved.json"
    ;;
  kill)
    cat "$scripts/played-game.txt" >"$played"
    run reference --frames 3619 --input "$played" --user-dir "$work/reference-user" --dump-state "$work/saved.json"
    before=$(grep -c "Save completed" "$work/reference.log" || true)
    cat "$scripts/lose-focus.txt" >>"$played"
    # Runs on well past the focus loss (the autosave would come at frame 10800).
    "$game" --headless --seed 7 --frames 10700 --input "$played" --user-dir "$work/user" >"$work/first.log" 2>&1 &
    pid=$!
    # The saves before the focus loss, then the focus loss's own.
    for _ in $(seq 1 1200); do
      [[ $(grep -c "Save completed" "$work/first.log" || true) -gt $before ]] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.02
    done
    if ! kill -KILL "$pid" 2>/dev/null; then
      echo "the first run ended before it could be killed" >&2
      exit 1
    fi
    wait "$pid" 2>/dev/null || true
    if [[ $(grep -c "Save completed" "$work/first.log" || true) -le $before ]]; then
      echo "the focus loss did not save" >&2
      exit 1
    fi
    ;;
  *)
    echo "unknown variant $variant" >&2
    exit 2
    ;;
esac

run second --frames 205 --input "$scripts/resume.txt" --user-dir "$work/user" --dump-state "$work/resumed.json"
if grep -q "Failed to load" "$work/second.log" || ! grep -q "Loading\.\.\." "$work/second.log"; then
  echo "the saved game was not loaded:" >&2
  grep -E "Load|Fail" "$work/second.log" >&2 || true
  exit 1
fi
grep -q "quadrevault.actors.Minion" "$work/saved.json" || {
  echo "the saved game holds no minion: the scripted game did not run" >&2
  exit 1
}
# A save writes a few values that a load never reads back and sets afresh (a counted module's
# "checkCooldown", a scout's ping "frame" and "queuedSound"): both sides get the loaded values.
unread() {
  sed -E -e 's/"checkCooldown":[^,}]+/"checkCooldown":0/g' \
    -e 's/"frame":[^,}]+,"queuedSound":(true|false)/"frame":0,"queuedSound":false/g' "$1" >"$1.compared"
}
unread "$work/saved.json"
unread "$work/resumed.json"
if ! cmp -s "$work/saved.json.compared" "$work/resumed.json.compared"; then
  echo "the resumed game differs from the saved one: $work/saved.json and $work/resumed.json" >&2
  exit 1
fi
echo "resumed the saved game ($variant)"
