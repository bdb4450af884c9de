#!/usr/bin/env bash
# Runs one fuzz harness long: tools/fuzz.sh NAME [SECONDS] (default 1800), on one core, with
# its committed corpus as seeds (new inputs go to build/fuzz/corpus/NAME, findings to
# build/fuzz/findings/NAME). Builds the fuzz preset first. Copy a finding into
# tests/fuzz/corpus/NAME once it is fixed, so the default build's fuzz.NAME test keeps it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
name=${1:?usage: tools/fuzz.sh NAME [SECONDS]}
seconds=${2:-1800}
cd "$here"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${FUZZ_BUILD_JOBS:-2}" --target "fuzz_$name"
work=build/fuzz/corpus/$name findings=build/fuzz/findings/$name
mkdir -p "$work" "$findings"
dict=tests/fuzz/json.dict
[ "$name" = room_picture ] && dict=tests/fuzz/png.dict
exec "build/fuzz/tests/fuzz/fuzz_$name" "$work" "tests/fuzz/corpus/$name" \
  -dict="$dict" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$findings/"
