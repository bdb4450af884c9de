#!/usr/bin/env bash
# A newcomer who swipes sideways at the menu, closes the help screen and then does nothing: the
# first room is wide enough that the sideways walk collects its row of pieces and lasts over three
# seconds (180 frames at 60 a second) before the side wall ends the match.
set -euo pipefail
tessel="$1"
src="$2"
script="$src/tests/acceptance/scripts/newcomer_idle.json"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$tessel" sim --script "$script" --frames 241 --report "$tmp/early.json"
"$tessel" sim --script "$script" --report "$tmp/late.json"
alive=$(jq -r '.matches | length == 1 and (.[0].completed | not)' "$tmp/early.json")
[ "$alive" = true ] || { echo "dead within 3 s of the help closing"; jq .matches "$tmp/early.json"; exit 1; }
ended=$(jq -r '.matches[0] | .completed and .pieces >= 3 and .causeOfDeath == "hit by Wall"' "$tmp/late.json")
[ "$ended" = true ] || { echo "expected the row collected, then the side wall"; jq .matches "$tmp/late.json"; exit 1; }
echo "newcomer idle: ok"
