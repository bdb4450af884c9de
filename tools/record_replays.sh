#!/usr/bin/env bash
# Re-records the replays under tests/replays/ with the current build, after a change to the
# game's rules made `ctest -R replay.` report a frame where they leave their recording:
#   tools/record_replays.sh [build/default/tessel]
# Each replay comes from tests/replays/sources/: NAME.sim.json is a tessel sim script (started
# from NAME.preferences.json as the save when there is one), NAME.bot is the tessel bot options.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tessel=${1:-$root/build/default/tessel}
sources=$root/tests/replays/sources
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for source in "$sources"/*.sim.json "$sources"/*.bot; do
  name=$(basename "$source")
  name=${name%.sim.json}
  name=${name%.bot}
  out=$root/tests/replays/$name.replay.json
  data=$tmp/$name
  mkdir -p "$data"
  [ -f "$sources/$name.preferences.json" ] && cp "$sources/$name.preferences.json" "$data/preferences.json"
  case "$source" in
    *.sim.json) "$tessel" sim --script "$source" --data-dir "$data" --record "$out" --summary >/dev/null ;;
    *.bot) read -r -a options <"$source"; "$tessel" bot "${options[@]}" --record "$out" >/dev/null ;;
  esac
  "$tessel" replay "$out" --check | tail -n 1 | sed "s|^|$name: |"
done
