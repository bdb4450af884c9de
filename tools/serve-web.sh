#!/usr/bin/env bash
# Serves the browser build on this machine for play: tools/serve-web.sh [--build] [PORT]
# (default port 8080), then open http://127.0.0.1:PORT/ in a browser. --build configures and
# builds the web preset first. Only 127.0.0.1 is listened on; Ctrl+C stops.
set -euo pipefail
cd "$(dirname "$0")/.."

build=0
port=8080
for arg in "$@"; do
  case "$arg" in
    --build) build=1 ;;
    -h|--help) sed -n '2,4s/^# //p' "$0"; exit 0 ;;
    *)
      if [[ "$arg" =~ ^[0-9]+$ ]] && [ "$arg" -ge 1 ] && [ "$arg" -le 65535 ]; then
        port="$arg"
      else
        echo "serve-web: $arg: expected a port from 1 to 65535 or --build" >&2
        exit 2
      fi ;;
  esac
done

dir="${TESSEL_WEB_DIR:-build/web}"
if [ "$build" -eq 1 ]; then
  cmake --preset web >/dev/null
  cmake --build --preset web
fi
if [ ! -f "$dir/index.html" ] || [ ! -f "$dir/tessel.wasm" ]; then
  echo "serve-web: $dir: no web build there (tools/serve-web.sh --build makes one)" >&2
  exit 1
fi
echo "Tessel on http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dir"
