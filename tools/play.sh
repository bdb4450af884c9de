#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: a window where there is a display (or
# SDL_VIDEODRIVER names a video driver), otherwise a headless match of the built-in player that
# prints its result. Options are passed on: tessel play --help and tessel bot --help list them.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${SDL_VIDEODRIVER:-}" ]; then
  exec ./build/default/tessel play "$@"
fi
echo "tools/play.sh: no display here, so the built-in player plays a match headless (tessel bot)" >&2
if [ $# -eq 0 ]; then set -- --matches 1 --max-frames 7200; fi
exec ./build/default/tessel bot "$@"
