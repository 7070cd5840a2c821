#!/usr/bin/env bash
# Installs what is missing, builds the game for a browser into build/web (the libraries it links
# are built once into build/web-deps) and serves the page on this machine.
# Usage: ./web.sh [PORT]      (default 8000; the page is at http://localhost:PORT/)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
port=${1:-8000}
case $port in '' | *[!0-9]*) echo "web.sh: PORT must be a number, not '$port'" >&2; exit 2 ;; esac
gm_need_packages "${GM_WEB_PACKAGES[@]}"
web/build.sh
echo
echo "Gridmark is served at http://localhost:$port/ to this machine only (Ctrl+C stops it)."
exec web/serve.sh build/web/bin "$port" build/web/nginx
