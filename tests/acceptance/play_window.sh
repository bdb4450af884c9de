#!/usr/bin/env bash
# tessel play renders to a PNG with no display (SDL's offscreen driver), reports frame times with
# --stats (per room passed when the built-in player plays), keeps its files in --data-dir (the
# sounds it synthesized among them), and command-line mistakes are one-line errors.
set -euo pipefail
tessel="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

"$tessel" play --help | grep -q -- '--screenshot'
"$tessel" --help | grep -q 'play'

expect_error() {
  local pattern="$1"; shift
  if "$tessel" "$@" 2>"$tmp/err" >/dev/null; then echo "expected failure: $*"; exit 1; fi
  [ "$(wc -l <"$tmp/err")" -eq 1 ] || { echo "expected one line: $(cat "$tmp/err")"; exit 1; }
  grep -q "^tessel: $pattern" "$tmp/err" || { echo "unexpected error: $(cat "$tmp/err")"; exit 1; }
}
expect_error "--window: expected WIDTHxHEIGHT" play --window 540
expect_error "--window: expected WIDTHxHEIGHT" play --window 20x960
expect_error "--window: expected WIDTHxHEIGHT" play --window 540x960x2
expect_error "--frames: expected a whole number" play --frames 0
expect_error "--scene: no scene file" play --scene scenes/none.scene.json
expect_error "--touch: takes no value" play --touch=yes
expect_error "extra: unexpected argument" play extra
# With no display, an endless run in an invisible window is refused.
if env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY "$tessel" play 2>"$tmp/err"; then
  echo "expected a refusal with no display"; exit 1
fi
grep -qx "tessel: play: no display to show the window on .*" "$tmp/err" \
  || { echo "unexpected error: $(cat "$tmp/err")"; exit 1; }

if ! "$tessel" play --scene scenes/demo.scene.json --screenshot "$tmp/shot.png" --frames 20 \
     --window 270x480 --seed 4 --stats \
     --data-dir "$tmp/data" >"$tmp/stats.json" 2>"$tmp/err"; then
  if grep -q "cannot open a window\|OpenGL ES 2 context" "$tmp/err"; then
    echo "play window: skipped, no offscreen OpenGL here: $(cat "$tmp/err")"; exit 0
  fi
  cat "$tmp/err"; exit 1
fi
[ "$(head -c 8 "$tmp/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] \
  || { echo "not a PNG"; exit 1; }
grep -q '"frames": 20' "$tmp/stats.json"
grep -q '"window": \[270, 480\]' "$tmp/stats.json"
grep -q '"frameMs": {"median": ' "$tmp/stats.json"
grep -q '"firstFrameMs": ' "$tmp/stats.json"
[ -d "$tmp/data" ] || { echo "the data folder was not made"; exit 1; }

"$tessel" play --bot --frames 400 --window 270x480 --seed 2 --stats --data-dir "$tmp/bot" \
  >"$tmp/bot.json" 2>"$tmp/err" || { cat "$tmp/err"; exit 1; }
grep -q '"rooms": \[{"room": 0, "frames": [0-9]*, "median": ' "$tmp/bot.json" \
  || { echo "no figures for room 0: $(cat "$tmp/bot.json")"; exit 1; }
grep -q '{"room": 1, ' "$tmp/bot.json" || { echo "the bot passed no room: $(cat "$tmp/bot.json")"; exit 1; }
if ! grep -q "No sound device" "$tmp/err"; then
  ls "$tmp/bot/sound-cache/"*.clip >/dev/null || { echo "no sound kept in the cache"; exit 1; }
fi
echo "play window: ok"
