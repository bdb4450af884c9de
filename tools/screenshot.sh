#!/usr/bin/env bash
# Renders a scene with no display (SDL's offscreen video driver) and writes the last frame as a
# PNG: tools/screenshot.sh OUT.png [FRAMES] [tessel play options...]
# Uses the build in $TESSEL_BUILD (default build/default), building it when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:?usage: tools/screenshot.sh OUT.png [FRAMES] [options]}"
frames="${2:-90}"
shift $(( $# >= 2 ? 2 : 1 ))
build="${TESSEL_BUILD:-build/default}"
if [ ! -x "$build/tessel" ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$(nproc)" --target tessel
fi
# A throwaway data folder, so screenshots never touch the player's progress.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "$build/tessel" play --screenshot "$out" \
  --frames "$frames" --seed 3 --data-dir "$data" "$@"
echo "wrote $out"
