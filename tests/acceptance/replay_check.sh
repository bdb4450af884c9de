#!/usr/bin/env bash
# tessel replay from the command line: a recorded sim run matches at every checkpoint; a changed
# input is reported as the frame where the run leaves the recording (status 1); the options that
# change the game are recorded; a replay from
# another build says so in one line and still plays; damaged files give one line and status 1.
set -euo pipefail
tessel="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "failed: $*"; exit 1; }

"$tessel" sim --script "$src/tests/acceptance/scripts/two_matches.json" --seed 3 --summary \
  --record "$tmp/run.json" >/dev/null
"$tessel" replay "$tmp/run.json" --check --report "$tmp/report.json" >"$tmp/out" \
  || fail "the recording did not replay: $(cat "$tmp/out")"
grep -q "^Matches the recording at all [0-9]* checkpoints" "$tmp/out" || fail "no checkpoint line"
[ "$(jq '.matches | length' "$tmp/report.json")" = 2 ] || fail "the replay did not play two matches"

# The swipe that turns the character up from the row of pieces comes 20 frames late.
jq '.events |= (map(if .[0] == 150 then .[0] = 170 else . end) | sort_by(.[0]))' "$tmp/run.json" >"$tmp/late.json"
set +e
"$tessel" replay "$tmp/late.json" --check >/dev/null 2>"$tmp/err"
status=$?
set -e
[ "$status" = 1 ] || fail "a changed replay exited with $status"
grep -q "leaves the recording at frame 180 (the checkpoint of frame 120 matched): " "$tmp/err" \
  || fail "the mismatch line: $(cat "$tmp/err")"

# A run with --rewarded-video replays with it: the option changes the result screen.
"$tessel" sim --script "$src/tests/acceptance/scripts/two_matches.json" --seed 3 --rewarded-video \
  --summary --record "$tmp/video.json" >/dev/null
[ "$(jq -c .options "$tmp/video.json")" = '["rewarded-video"]' ] || fail "the option was not recorded"
"$tessel" replay "$tmp/video.json" --check >/dev/null || fail "a --rewarded-video run left its recording"

jq '.build = "0.0.1"' "$tmp/run.json" >"$tmp/old.json"
"$tessel" replay "$tmp/old.json" >/dev/null 2>"$tmp/err" || fail "an older build's replay did not play"
grep -q "recorded by build 0.0.1 (this is .*); playing it anyway" "$tmp/err" || fail "no build line: $(cat "$tmp/err")"

size=$(stat -c %s "$tmp/run.json")
head -c $((size / 3)) "$tmp/run.json" >"$tmp/cut.json"
printf '\x00\x01garbage' >"$tmp/bin.json"
: >"$tmp/empty.json"
for f in cut bin empty missing; do
  set +e
  timeout 20 "$tessel" replay "$tmp/$f.json" --check >/dev/null 2>"$tmp/err"
  status=$?
  set -e
  [ "$status" = 1 ] || fail "$f: exit status $status"
  [ "$(wc -l <"$tmp/err")" = 1 ] || fail "$f: $(cat "$tmp/err")"
  grep -q "^tessel: $tmp/$f.json: " "$tmp/err" || fail "$f: $(cat "$tmp/err")"
done
echo "replay check: ok"
