#!/usr/bin/env bash
# The demo scene runs headless, its report is deterministic for a seed, and command-line
# mistakes are one-line errors with a non-zero exit.
set -euo pipefail
tessel="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$tessel" --version | grep -q '^tessel '
"$tessel" --help | grep -q 'sim'

"$tessel" sim --scene scenes/demo.scene.json --frames 240 --seed 7 --report "$tmp/a.json"
"$tessel" sim --scene scenes/demo.scene.json --frames 240 --seed 7 --report "$tmp/b.json"
"$tessel" sim --scene scenes/demo.scene.json --frames 240 --seed 8 --report "$tmp/c.json"
cmp "$tmp/a.json" "$tmp/b.json"
if cmp -s "$tmp/a.json" "$tmp/c.json"; then echo "different seeds gave the same report"; exit 1; fi
grep -q '"frames": 240' "$tmp/a.json"
grep -q '"error": 0' "$tmp/a.json"

expect_error() {
  local pattern="$1"; shift
  if "$tessel" "$@" 2>"$tmp/err"; then echo "expected failure: $*"; exit 1; fi
  [ "$(wc -l <"$tmp/err")" -eq 1 ] || { echo "expected one line: $(cat "$tmp/err")"; exit 1; }
  grep -q "^tessel: $pattern" "$tmp/err" || { echo "unexpected error: $(cat "$tmp/err")"; exit 1; }
}
expect_error "--frames: expected a whole number" sim --frames zero
expect_error "--bogus: unknown option" sim --bogus
expect_error "--scene: no scene file" sim --scene scenes/none.scene.json
expect_error "fly: unknown command" fly
echo "sim demo: ok"
