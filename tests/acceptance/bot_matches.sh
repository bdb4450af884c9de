#!/usr/bin/env bash
# The built-in player: three matches with one seed pass doors, log no errors, retry through the
# result screen after each death, and play the same way every time.
set -euo pipefail
tessel="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$tessel" bot --matches 3 --seed 5 --report "$tmp/a.json" > "$tmp/a.txt"
"$tessel" bot --matches 3 --seed 5 --report "$tmp/b.json" > "$tmp/b.txt"
cmp "$tmp/a.json" "$tmp/b.json"
cmp "$tmp/a.txt" "$tmp/b.txt"

check() {
  local what="$1" expr="$2"
  if [ "$(jq -r "$expr" "$tmp/a.json")" != "true" ]; then
    echo "failed: $what ($expr)"; jq '{frames, log, matches, unplannedRooms}' "$tmp/a.json"; exit 1
  fi
}
check "three matches played to the end" '(.matches | length) == 3 and all(.matches[]; .completed)'
check "some match passed a door" 'any(.matches[]; .roomsPassed >= 1)'
check "no errors or warnings logged" '.log.error == 0 and .log.warning == 0'
check "every match after a retry was played" 'all(.matches[]; .score > 0)'
grep -q "^Match 3: .* rooms passed" "$tmp/a.txt" || { echo "failed: summary lists the matches"; cat "$tmp/a.txt"; exit 1; }

# A wrong option is a usage error naming it.
if "$tessel" bot --matches 0 2> "$tmp/err.txt"; then echo "failed: --matches 0 accepted"; exit 1; fi
grep -q -- "--matches" "$tmp/err.txt" || { echo "failed: error does not name --matches"; cat "$tmp/err.txt"; exit 1; }

# Several seeds as a newcomer: a line per seed and the summary of the first matches.
"$tessel" bot --seeds 1-3 --newcomer > "$tmp/newcomer.txt"
grep -q "^Seed 3: .* rooms passed" "$tmp/newcomer.txt" &&
  grep -Eq "^3 seeds, first matches: [0-3] of 3 \([0-9]+%\) passed the [0-9]+ fixed first rooms; median [0-9.]+ rooms passed" "$tmp/newcomer.txt" ||
  { echo "failed: the seeds summary"; cat "$tmp/newcomer.txt"; exit 1; }
if "$tessel" bot --seeds 5-2 2> "$tmp/err.txt"; then echo "failed: --seeds 5-2 accepted"; exit 1; fi
grep -q -- "--seeds" "$tmp/err.txt" || { echo "failed: error does not name --seeds"; cat "$tmp/err.txt"; exit 1; }
