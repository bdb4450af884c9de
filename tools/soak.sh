#!/usr/bin/env bash
# Plays N newcomer bot matches (default 500) in one run of the asan build's tessel and fails on
# any error or warning line, any sanitizer report, an error count other than 0 in the bot's
# summary, or memory growing by more than 5 MB between the end of match 100 (match N/2 for
# N < 200: the first matches warm caches, pools and the sanitizer's quarantine) and the end of
# match N. Memory is what the bot's report notes as each match ends: the live heap (the
# allocator's bytes in use) and the resident size, read once the allocator settled. TESSEL is
# the program to use (default build/asan/tessel); builds the asan preset when it is missing.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
n=${1:-500}
tessel=${TESSEL:-$here/build/asan/tessel}
if [ ! -x "$tessel" ]; then
  cmake --preset asan >/dev/null && cmake --build --preset asan -j"${SOAK_BUILD_JOBS:-2}" --target tessel || exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mark=$(( n < 200 ? n / 2 : 100 ))

# With --memory the bot hands the sanitizer's quarantine of freed blocks back to its allocator, and
# the free pages to the system, before each reading: the resident size is then what the program
# holds, not what the match happened to free last (unsettled, it swung by up to 6 MB from one
# match to the next). The quarantine keeps its default size between readings.
# As a newcomer: the expert bot keeps ahead of the rising wall, so one of its matches can last
# for ever, while a newcomer's end as a person's do, through every kind of death and retry.
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} "$tessel" bot --newcomer --matches "$n" --seed 1 \
  --data-dir "$tmp/data" --max-frames $((n * 100000)) --memory --report "$tmp/report.json" >"$tmp/out" 2>"$tmp/err"
status=$?

played=$(grep -c '^Match ' "$tmp/out")
failed=0
fail() { echo "soak: $*"; failed=1; }
[ "$status" -eq 0 ] || fail "tessel bot exited with status $status"
[ "$played" -eq "$n" ] || fail "$played of $n matches played"
grep -q ', 0 warnings, 0 errors$' "$tmp/out" || fail "the summary counts warnings or errors: $(grep ' errors$' "$tmp/out")"
if grep -qiE '^\[(error|warning)\]|ERROR: |runtime error|Sanitizer' "$tmp/err"; then
  fail "error lines or sanitizer reports:"; grep -iE '^\[(error|warning)\]|ERROR: |runtime error|Sanitizer' "$tmp/err" | head -20
fi
# Growth in KB of a report's list of bytes per match, from match $mark to match $n; empty when
# the list is missing, too short or unknown (-1).
growth() {
  jq -r --arg key "$1" --argjson a "$mark" --argjson b "$n" \
    '.[$key] as $m | if ($m | length) >= $b and $m[$a - 1] >= 0 and $m[$b - 1] >= 0
     then "\($m[$a - 1] / 1024 | floor) \($m[$b - 1] / 1024 | floor)" else empty end' \
    "$tmp/report.json" 2>/dev/null
}
for pair in "liveHeap/live heap" "resident/resident size"; do
  what=${pair#*/}
  read -r at_mark last <<<"$(growth "${pair%%/*}BytesAtMatchEnd")"
  if [ -z "${last:-}" ]; then
    fail "the report notes no $what for matches $mark and $n"
    continue
  fi
  kb=$((last - at_mark))
  awk -v w="$what" -v a="$at_mark" -v b="$last" -v m="$mark" -v n="$n" 'BEGIN {
    printf "soak: %s %.1f MB after match %d, %.1f MB after match %d (%+.1f MB)\n", w, a / 1024, m, b / 1024, n, (b - a) / 1024 }'
  [ "$kb" -le 5120 ] || fail "the $what size grew by more than 5 MB between match $mark and match $n"
done
tail -n 3 "$tmp/out"
exit $failed
