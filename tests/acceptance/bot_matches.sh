#!/usr/bin/env bash
# The built-in player: as an expert it passes at least 20 rooms of one match on a fixed seed; as a
# newcomer (who dies early) three matches with one seed pass doors, log no errors, retry through
# the result screen after each death, and play the same way every time; --memory notes the memory
# per match; the seeds summary and the balance table come out; wrong options are usage errors
# naming them.
set -euo pipefail
tessel="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$tessel" bot --matches 1 --seed 5 --max-frames 7000 --report "$tmp/expert.json" > "$tmp/expert.txt"
rooms=$(jq '.matches[0].roomsPassed' "$tmp/expert.json")
if [ "$rooms" -lt 20 ]; then
  echo "failed: the expert passed $rooms rooms (wanted 20)"; cat "$tmp/expert.txt"; exit 1
fi

"$tessel" bot --newcomer --matches 3 --seed 5 --report "$tmp/a.json" > "$tmp/a.txt"
"$tessel" bot --newcomer --matches 3 --seed 5 --report "$tmp/b.json" > "$tmp/b.txt"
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

# With --memory the report notes the memory as each match ends (the soak compares it).
"$tessel" bot --newcomer --matches 3 --seed 5 --memory --report "$tmp/a.json" > /dev/null
check "memory noted at each match's end" \
  '[.liveHeapBytesAtMatchEnd, .residentBytesAtMatchEnd] | all(length == 3 and all(.[]; . > 0))'

# Several seeds: a line per seed and the summary of the first matches.
"$tessel" bot --seeds 1-3 --newcomer > "$tmp/seeds.txt"
grep -q "^Seed 3: .* rooms passed" "$tmp/seeds.txt" &&
  grep -Eq "^3 seeds, first matches: [0-3] of 3 \([0-9]+%\) passed the [0-9]+ fixed first rooms; median [0-9.]+ rooms passed" "$tmp/seeds.txt" ||
  { echo "failed: the seeds summary"; cat "$tmp/seeds.txt"; exit 1; }

# The balance table: a row per room of the lists, the deaths of every match counted once.
"$tessel" bot --balance 4 --newcomer --seed 2 > "$tmp/balance.txt"
rows=$(grep -Ec '^(([0-9]+\. )?(queue|pool)_)' "$tmp/balance.txt" || true)
died=$(awk '/^([0-9]+\. )?(queue|pool)_/ { n += $(NF-7) } END { print n }' "$tmp/balance.txt")
if [ "$rows" -lt 4 ] || [ "$died" != 4 ]; then
  echo "failed: balance table ($rows rows, $died deaths)"; cat "$tmp/balance.txt"; exit 1
fi

# A wrong option is a usage error naming it.
for bad in "--matches 0:--matches" "--seeds 5-2:--seeds" "--balance 3 --matches 2:--matches"; do
  args=${bad%%:*} name=${bad##*:}
  # shellcheck disable=SC2086
  if "$tessel" bot $args 2> "$tmp/err.txt"; then echo "failed: '$args' accepted"; exit 1; fi
  grep -q -- "$name" "$tmp/err.txt" || { echo "failed: error for '$args' does not name $name"; cat "$tmp/err.txt"; exit 1; }
done
