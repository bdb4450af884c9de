#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: a window where there is a display,
# otherwise a headless run that prints its report.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
exec ./build/default/tessel sim "$@"
