#!/usr/bin/env bash
# Hostile inputs on the command line: each case must end within a second, under 100 MB, with a
# non-zero exit and one line of error output that names the file, the JSON pointer or the option.
set -uo pipefail
tessel="$1"
source_dir="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A room folder inside a copy of the project's settings, so asset paths resolve.
mkdir -p "$tmp/assets/rooms"
cp "$source_dir/assets/project.json" "$tmp/assets/"
cp "$source_dir/assets/rooms/preset.json" "$tmp/assets/rooms/"
room() {  # room NAME HALF_X HALF_Y GAP_START GAP_END
  printf '{"data":{"entries":[],"doorRequirement":1,"halfSize":[%s,%s],"frontHoleStart":%s,"frontHoleEnd":%s},"texture":"rooms/x.png","preset":"asset:rooms/preset.json"}' \
    "$2" "$3" "$4" "$5" >"$tmp/assets/rooms/$1.json"
}
room huge 20000 20000 -1 1
room wide 5 5 -5000000 5000000
room overflow 1073741824 1073741824 -1 1
room beyond32 4294967297 5 -1 1
printf '{"events":[{"frame":900000000000000,"quit":true}]}' >"$tmp/far.json"
printf '{"events":[{"frame":1,"key":"LeftArrow","hold":2000000000}]}' >"$tmp/hold.json"
printf '{"events":[{"frame":1e999,"quit":true}]}' >"$tmp/overflow.json"
mkdir -p "$tmp/folder.json"
# A PNG whose first chunk declares 1.5 GB that the file does not have.
mkdir -p "$tmp/assets/pictures"
printf '\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x08\x00\x00\x00\x08\x08\x06\x00\x00\x00\xc4\x0f\xbe\x8b\x5a\x00\x00\x00IDAT' \
  >"$tmp/assets/pictures/lying_#1#.png"

cases=(
  "far script frame|/events/0/frame|sim --script $tmp/far.json"
  "huge key hold|/events/0/hold|sim --script $tmp/hold.json"
  "number beyond any range|overflow.json|sim --script $tmp/overflow.json"
  "script that is a folder|--script|sim --script $tmp/folder.json"
  "frames beyond the bound|--frames|sim --frames 1000000000000"
  "huge room|/data/halfSize|rooms check --assets $tmp/assets $tmp/assets/rooms/huge.json"
  "wide door gap|/data/frontHoleStart|rooms check --assets $tmp/assets $tmp/assets/rooms/wide.json"
  "half size at 2^30|/data/halfSize|rooms check --assets $tmp/assets $tmp/assets/rooms/overflow.json"
  "half size beyond 32 bits|/data/halfSize|rooms check --assets $tmp/assets $tmp/assets/rooms/beyond32.json"
  "lying picture chunk|lying_#1#.png|rooms import $tmp/assets/pictures --preset $tmp/assets/rooms/preset.json --assets $tmp/assets"
)

# The limit is 100 MB; a sanitizer build starts far larger (its shadow memory), so there it is
# 100 MB above what the program takes to print its help.
/usr/bin/time -f '%M' -o "$tmp/usage" "$tessel" --help >/dev/null 2>&1
base_kb=$(tail -n 1 "$tmp/usage")
limit_kb=102400
[ "$base_kb" -lt 51200 ] || limit_kb=$((base_kb + 102400))

failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r name names cmd <<<"$c"
  # shellcheck disable=SC2086
  /usr/bin/time -f '%M %e' -o "$tmp/usage" timeout 5 "$tessel" $cmd >"$tmp/out" 2>"$tmp/err"
  status=$?
  read -r kb seconds < <(tail -n 1 "$tmp/usage") || { kb=0; seconds=0; }
  lines=$(grep -c . "$tmp/err")
  why=""
  [ "$status" -ne 0 ] || why="exit status 0"
  [ "$lines" -eq 1 ] || why="$why; $lines lines of errors"
  grep -qF -- "$names" "$tmp/err" || why="$why; the error does not name '$names'"
  awk -v s="$seconds" 'BEGIN { exit !(s < 1.0) }' || why="$why; took ${seconds} s"
  [ "$kb" -lt "$limit_kb" ] || why="$why; used $((kb / 1024)) MB"
  if [ -n "$why" ]; then
    echo "FAIL $name: ${why#; }"; sed 's/^/    /' "$tmp/err" | head -5; failed=1
  else
    echo "ok   $name ($(head -c 160 "$tmp/err"))"
  fi
done
exit $failed
