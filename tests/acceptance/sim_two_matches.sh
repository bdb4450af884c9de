#!/usr/bin/env bash
# Two scripted matches in one run: the first starts once the help screen is closed, collects
# pieces, opens a door and dies; retrying reloads the scene and the second match starts at once.
# The report and the save document agree, and the same script and seed give the same report.
set -euo pipefail
tessel="$1"
src="$2"
script="$src/tests/acceptance/scripts/two_matches.json"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$tessel" sim --script "$script" --seed 3 --report "$tmp/a.json"
"$tessel" sim --script "$script" --seed 3 --report "$tmp/b.json"
cmp "$tmp/a.json" "$tmp/b.json"

check() {
  local what="$1" expr="$2"
  if [ "$(jq -r "$expr" "$tmp/a.json")" != "true" ]; then
    echo "failed: $what ($expr)"; jq '{matches, flags, scriptProblems, save}' "$tmp/a.json"; exit 1
  fi
}
check "two matches, both completed" '(.matches | length) == 2 and all(.matches[]; .completed)'
check "no script problems" '.scriptProblems | length == 0'
check "no errors logged" '.log.error == 0'
check "the first match collected pieces and opened a door" \
  '.matches[0].pieces >= 2 and .matches[0].roomsPassed >= 1 and .matches[0].score > 0'
check "the first match set the high score, the second did not beat it" \
  '.matches[0].newHighScore and (.matches[1].newHighScore | not)'
check "the second match started at once after the retry" '.matches[1].score > 0'
check "the save holds the high score" '.save.HighScore == ([.matches[].score] | max)'
check "the daily quest counted every piece" '.save.QuestData.dailyQuest.questOrbs == ([.matches[].pieces] | add)'
check "coins are the super pieces collected" '.save.Coins == ([.matches[].superPieces] | add)'
check "each death has a cause" 'all(.matches[]; .causeOfDeath != "")'
check "the first run of the application is remembered" '.flags | index("game-made-first-run") != null'
echo "sim two matches: ok"
