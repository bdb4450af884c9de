#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
# The browser build, which the browser tests load (they report "skipped" without it).
if command -v em++ >/dev/null; then
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$(nproc)"
fi
ctest --preset default -j "$(nproc)" "$@"
