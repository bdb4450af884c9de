#!/usr/bin/env bash
# Plays N newcomer bot matches (default 500) in one run of the asan build's tessel and fails on
# any error or warning line, any sanitizer report, an error count other than 0 in the bot's
# summary, or resident memory growing by more than 5 MB between match 100 (match N/2 for N < 200:
# the first matches warm caches, pools and the sanitizer's quarantine) and the last. TESSEL is the
# program to use (default build/asan/tessel); builds the asan preset when it is missing.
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

# As a newcomer: the expert bot keeps ahead of the rising wall, so one of its matches can last
# for ever, while a newcomer's end as a person's do, through every kind of death and retry.
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=32} "$tessel" bot --newcomer --matches "$n" --seed 1 \
  --data-dir "$tmp/data" --max-frames $((n * 100000)) >"$tmp/out" 2>"$tmp/err" &
pid=$!
at_mark="" last=""
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
  # The report is printed at the end; the analytics log counts the matches as they finish.
  played=$(cat "$tmp/data/analytics.jsonl" 2>/dev/null | grep -c '"status":"complete"')
  if [ -n "$rss" ]; then
    [ -z "$at_mark" ] && [ "$played" -ge "$mark" ] && at_mark=$rss
    [ "$played" -ge $((n - 1)) ] && last=$rss
  fi
  sleep 0.1
done
wait "$pid"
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
if [ -n "$at_mark" ] && [ -n "$last" ]; then
  growth=$(( (last - at_mark) / 1024 ))
  echo "soak: $played matches; resident memory $((at_mark / 1024)) MB at match $mark, $((last / 1024)) MB at match $((n - 1)) ($growth MB growth)"
  [ $((last - at_mark)) -le 5120 ] || fail "memory grew by $growth MB between match $mark and match $((n - 1))"
else
  fail "the run was too short to sample its memory"
fi
tail -n 3 "$tmp/out"
exit $failed
