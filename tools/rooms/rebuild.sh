#!/usr/bin/env bash
# Turns the room maps into the game's rooms: draws every map of tools/rooms/maps as a picture in
# assets/rooms, stores the rooms' definitions, fills the in-game room lists (pictures named
# queue_* become the fixed first rooms, pool_* the random pool) and checks that every room can
# be crossed. Usage: tools/rooms/rebuild.sh [path-to-tessel]
set -euo pipefail
cd "$(dirname "$0")/../.."
tessel="${1:-build/default/tessel}"
[ -x "$tessel" ] || { echo "rebuild.sh: no tessel program at $tessel (build it, or give its path)" >&2; exit 2; }
rooms=assets/rooms
preset=$rooms/preset.json
configs=$rooms/ingame_scene_configs.json

"$tessel" rooms draw tools/rooms/maps --preset "$preset" --out "$rooms"
"$tessel" rooms import "$rooms" --preset "$preset" --prefix queue_ --target "$configs" --list queue
"$tessel" rooms import "$rooms" --preset "$preset" --prefix pool_ --target "$configs" --list pool
"$tessel" rooms check --first "$rooms"/queue_1_*.json
"$tessel" rooms check "$rooms"/queue_[2-9]_*.json "$rooms"/pool_*.json
