#!/usr/bin/env bash
# A match of tessel play in a real window on a virtual X display, played as a person would: once
# with the keyboard (key presses through xdotool) and once as a touch device (--touch, mouse drags
# acting as a finger). Each time the first turn starts the match, the help screen is closed with
# its button, the character walks along the first room's row of pieces, collects them and walks
# into the side wall; the save file in --data-dir must then hold the new high score and the pieces
# counted for the daily quest, and the match's replay must play back with tessel replay --check
# to every recorded state. Every wait is on the game's own status file (tessel play --status):
# its screen and its frame count, never a number of seconds, so a busy machine only makes the test
# slower. Skips when xvfb-run, xdotool or an OpenGL ES 2 context is missing.
set -euo pipefail
tessel="$1"

for tool in xvfb-run xdotool jq; do
  if ! command -v "$tool" >/dev/null; then echo "play match: skipped, no $tool"; exit 0; fi
done
if [ -z "${TESSEL_IN_XVFB:-}" ]; then
  exec env TESSEL_IN_XVFB=1 xvfb-run -a -s "-screen 0 800x1100x24" bash "$0" "$@"
fi

tmp=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
export ALSOFT_DRIVERS=null

# The window is 540x960 points; the canvases' 1080x1920 reference halves onto it. The help
# screen's button sits 225 points above the bottom edge.
got_it=(270 735)

# Each gesture is one xdotool command, so that starting programs on a busy machine does not
# stretch it; the pauses inside are the gesture's own length, as a person's would be.
key() {  # press and release one key, as a short tap
  xdotool keydown "$1" sleep 0.05 keyup "$1"
}
# A quick finger stroke from (x1, y1) to (x2, y2) in window points: 500 points in about 0.2 s,
# over several frames and fast enough to be a swipe.
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 steps=(mousemove --window "$wid" "$1" "$2" mousedown 1)
  for i in $(seq 1 16); do
    steps+=(sleep 0.012 mousemove --window "$wid" $((x1 + (x2 - x1) * i / 16)) $((y1 + (y2 - y1) * i / 16)))
  done
  xdotool "${steps[@]}" mouseup 1
}
tap() {
  xdotool mousemove --window "$wid" "$1" "$2" sleep 0.05 mousedown 1 sleep 0.05 mouseup 1
}

# The game's own account of where it is (tessel play --status): {"frame", "screen",
# "matchesEnded"}; empty until the first frame wrote it.
status_of() { jq -r "$1" "$status" 2>/dev/null || true; }
frame() { local f; f=$(status_of .frame); echo "${f:-0}"; }
# Waits until the jq condition holds; false once the game has run `frames` more frames without
# it. Counting the game's frames, not seconds, a busy machine only makes the wait longer. The
# game quitting, or running no frame for a minute, ends the test.
wait_for() {
  local condition=$1 frames=$2 start last stalled=0
  start=$(frame); last=$start
  until [ "$(status_of "$condition")" = true ]; do
    kill -0 "$pid" 2>/dev/null || { echo "$mode: the game quit"; cat "$tmp/$mode.err"; exit 1; }
    local now; now=$(frame)
    [ $((now - start)) -lt "$frames" ] || return 1
    if [ "$now" = "$last" ]; then stalled=$((stalled + 1)); else stalled=0; last=$now; fi
    [ "$stalled" -lt 1200 ] || { echo "$mode: the game ran no frame for a minute"; exit 1; }
    sleep 0.05
  done
}

play_match() {
  local mode="$1" data="$tmp/$1-$2"
  status="$tmp/$1-$2.status.json"
  local args=(play --window 540x960 --seed 7 --data-dir "$data" --frames 100000 --stats
              --status "$status")
  [ "$mode" = touch ] && args+=(--touch)
  "$tessel" "${args[@]}" >"$tmp/$mode.out" 2>"$tmp/$mode.err" &
  pid=$!
  if ! wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tessel$' | head -n 1) \
     || [ -z "$wid" ]; then
    if grep -q "cannot open a window\|OpenGL ES 2 context" "$tmp/$mode.err"; then
      echo "play match: skipped, no OpenGL window here: $(cat "$tmp/$mode.err")"; exit 0
    fi
    echo "$mode: no game window"; cat "$tmp/$mode.err"; exit 1
  fi
  xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
  # The menu has been up for half a second of frames.
  wait_for '.screen == "menu" and .frame >= 30' 100000 \
    || { echo "$mode: the menu never came up"; cat "$tmp/$mode.err"; exit 1; }

  # The first turn starts the match; the first match of a run shows the help screen. A stroke
  # the game did not take for a swipe is made again, as a player would.
  local tries=0
  until [ "$(status_of .screen)" = help ]; do
    tries=$((tries + 1))
    [ "$tries" -le 5 ] || { echo "$mode: the first turn never started the match"; exit 1; }
    if [ "$mode" = touch ]; then drag 520 560 20 560; else key Left; fi
    wait_for '.screen == "help"' 60 || true
  done
  tries=0
  until [ "$(status_of .screen)" = playing ]; do
    tries=$((tries + 1))
    [ "$tries" -le 3 ] || { echo "$mode: the help screen's button never closed it"; exit 1; }
    tap "${got_it[@]}"
    wait_for '.screen == "playing"' 60 || true
  done
  # The character now walks left from the middle column along the first room's row of pieces
  # and, left alone, into the side wall, which ends the match (within a minute of game frames).
  wait_for '.matchesEnded >= 1' 3600 || { echo "$mode: the match did not end"; exit 1; }

  kill -TERM "$pid"
  wait "$pid" || true
  pid=""
  local prefs="$data/preferences.json"
  [ -f "$prefs" ] || { echo "$mode: no save file"; cat "$tmp/$mode.err"; exit 1; }
  local save best orbs
  save=$(jq -r '.TesselSaveData' "$prefs")
  best=$(jq -r '.HighScore' <<<"$save")
  orbs=$(jq -r '.QuestData.dailyQuest.questOrbs' <<<"$save")
  grep -q '"status":"complete"' "$data/analytics.jsonl" \
    || { echo "$mode: the match did not end"; cat "$tmp/$mode.err"; exit 1; }
  echo "$mode: $(grep -o '"frameMs": {[^}]*}' "$tmp/$mode.out" || true)"
  [ "$orbs" -ge 3 ] || { echo "$mode: collected $orbs pieces, expected 3 or more"; return 1; }
  # The walk to the side wall is longer than the few cells of a start that dies at once.
  [ "$best" -gt 10 ] || { echo "$mode: high score $best, expected above 10"; exit 1; }
  echo "$mode: high score $best, $orbs pieces"
  local replays=("$data"/replays/0*.replay.json)
  [ -f "${replays[-1]}" ] || { echo "$mode: the match left no replay"; exit 1; }
  # The window played its sounds through OpenAL, the replay runs on the null device: the match
  # must still play back to every recorded state.
  "$tessel" replay "${replays[-1]}" --check >"$tmp/$mode.replay" 2>&1 \
    || { echo "$mode: the replay left the recording:"; cat "$tmp/$mode.replay"; exit 1; }
  echo "$mode: $(tail -n 1 "$tmp/$mode.replay")"
}

for mode in keyboard touch; do
  for attempt in 1 2 3; do
    if play_match "$mode" "$attempt"; then break; fi
    [ "$attempt" -lt 3 ] || { echo "$mode: no match collected the pieces"; exit 1; }
  done
done
echo "play match: ok"
