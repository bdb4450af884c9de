#!/usr/bin/env bash
# The room tools: importing the committed pictures reproduces the committed definitions and room
# lists exactly, the pictures are redrawn from their text maps, every shipped room can be
# crossed, a broken picture fails alone with a message naming it, and command-line mistakes are
# one-line errors.
set -euo pipefail
tessel="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A copy of the assets, so that the checkout is never written to.
cp -r "$src/assets" "$tmp/assets"
rooms="$tmp/assets/rooms"
preset="$rooms/preset.json"
configs="$rooms/ingame_scene_configs.json"

"$tessel" rooms --help | grep -q 'rooms import DIR --preset FILE'
"$tessel" --help | grep -q 'rooms'

# Definitions written elsewhere are byte for byte the committed ones.
"$tessel" rooms import "$rooms" --preset "$preset" --out "$tmp/out" >"$tmp/import.txt"
grep -q '^26 of 26 pictures converted$' "$tmp/import.txt" || { cat "$tmp/import.txt"; exit 1; }
grep -q 'queue_5_spitter_#3#.png: room 10x12, door requirement 3, 6 Piece, 1 HorSpitter$' "$tmp/import.txt"
for f in "$src"/assets/rooms/*_#*#.json; do cmp "$f" "$tmp/out/$(basename "$f")"; done
[ "$(ls "$tmp/out" | wc -l)" -eq "$(ls "$src"/assets/rooms/*_#*#.json | wc -l)" ]

# In place, with the lists filled as the committed configs were.
"$tessel" rooms import "$rooms" --preset "$preset" --prefix queue_ --target "$configs" --list queue >/dev/null
"$tessel" rooms import "$rooms" --preset "$preset" --prefix pool_ --target "$configs" >"$tmp/pool.txt"
grep -q '^roomPool of .*: 20 rooms$' "$tmp/pool.txt"
cmp "$configs" "$src/assets/rooms/ingame_scene_configs.json"
for f in "$src"/assets/rooms/*.json; do cmp "$f" "$rooms/$(basename "$f")"; done

# The pictures come from the text maps.
"$tessel" rooms draw "$src/tools/rooms/maps" --preset "$preset" --out "$tmp/drawn" >/dev/null
[ "$(ls "$tmp/drawn"/*.png | wc -l)" -eq 26 ]

# Every shipped room has a way through.
"$tessel" rooms check --first "$rooms"/queue_1_*.json >/dev/null
"$tessel" rooms check "$rooms"/queue_[2-9]_*.json "$rooms"/pool_*.json >/dev/null

# Broken pictures: each is named, the others are still converted, the lists stay as they were.
bad="$tmp/assets/bad"
mkdir "$bad"
cp "$rooms/pool_01_#3#.png" "$bad/a_#3#.png"
cp "$rooms/pool_01_#3#.png" "$bad/b_#abc#.png"
cp "$rooms/pool_01_#3#.png" "$bad/c_nodoor.png"
echo "not a picture" >"$bad/d_#2#.png"
# One pixel: too narrow for the door gap, so the game would refuse the room.
mkdir "$tmp/tiny"
echo "o" >"$tmp/tiny/e_#1#.txt"
"$tessel" rooms draw "$tmp/tiny" --preset "$preset" --out "$bad" >/dev/null
cp "$configs" "$tmp/configs.before"
if "$tessel" rooms import "$bad" --preset "$preset" --target "$configs" >"$tmp/out.txt" 2>"$tmp/err.txt"; then
  echo "a broken picture did not fail the import"; exit 1
fi
grep -q "^tessel: .*b_#abc#.png: door requirement 'abc' is not a whole number$" "$tmp/err.txt"
grep -q "^tessel: .*c_nodoor.png: no door requirement" "$tmp/err.txt"
grep -q "^tessel: .*d_#2#.png: not a readable picture" "$tmp/err.txt"
grep -q "^tessel: .*e_#1#.png: a 1x1 picture makes a room the game refuses: the door gap" "$tmp/err.txt"
grep -q "^tessel: .*ingame_scene_configs.json: roomPool not changed" "$tmp/err.txt"
grep -q '^1 of 5 pictures converted$' "$tmp/out.txt"
[ -f "$bad/a_#3#.json" ] && [ ! -e "$bad/e_#1#.json" ]
cmp "$configs" "$tmp/configs.before"

expect_error() {
  local pattern="$1"; shift
  if "$tessel" "$@" >/dev/null 2>"$tmp/err"; then echo "expected failure: $*"; exit 1; fi
  [ "$(wc -l <"$tmp/err")" -eq 1 ] || { echo "expected one line: $(cat "$tmp/err")"; exit 1; }
  grep -q "^tessel: $pattern" "$tmp/err" || { echo "unexpected error: $(cat "$tmp/err")"; exit 1; }
}
expect_error "rooms import: expected the folder of room pictures" rooms import --preset "$preset"
expect_error "--preset: needed" rooms import "$rooms"
expect_error "--list: expected pool or queue, got 'both'" rooms import "$rooms" --preset "$preset" --target "$configs" --list both
expect_error "--list: needs --target" rooms import "$rooms" --preset "$preset" --list queue
expect_error "$tmp/none: no such folder" rooms import "$tmp/none" --preset "$preset"
expect_error "--bogus: unknown option" rooms import "$rooms" --preset "$preset" --bogus
expect_error "rooms fly: unknown rooms command" rooms fly
mkdir "$tmp/loose"
expect_error "$tmp/loose: not inside an assets folder" rooms import "$tmp/loose" --preset "$preset"
echo "rooms import: ok"
