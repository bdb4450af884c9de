#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; quiet and quick when all are there.
set -euo pipefail

packages=(
  cmake ninja-build g++ lld pkg-config ccache python3
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  nlohmann-json3-dev libstb-dev
  libsdl2-dev libopenal-dev libgles-dev fonts-dejavu-core
  libgl1-mesa-dri xvfb xauth jq xdotool
  emscripten chromium
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The browser tests drive Chromium with playwright-core, from the npm registry (never a browser
# download: the tests use Debian's chromium).
web_tests="$(dirname "$0")/../tests/web"
if [ ! -d "$web_tests/node_modules/playwright-core" ] && command -v npm >/dev/null; then
  npm ci --prefix "$web_tests" --no-audit --no-fund --silent
fi
