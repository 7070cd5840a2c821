#!/usr/bin/env bash
# Serves a built page with Debian's nginx (web/nginx.conf) on 127.0.0.1 in the foreground.
# Usage: web/serve.sh PAGE_DIR PORT STATE_DIR    (STATE_DIR: its configuration, pid, temp files)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$(realpath "${1:?usage: serve.sh PAGE_DIR PORT STATE_DIR}")
port=${2:?usage: serve.sh PAGE_DIR PORT STATE_DIR}
state=$(realpath -m "${3:?usage: serve.sh PAGE_DIR PORT STATE_DIR}")
case $port in '' | *[!0-9]*) echo "serve.sh: PORT must be a number, not '$port'" >&2; exit 2 ;; esac
[ -f "$page/index.html" ] || { echo "serve.sh: no page in $page (build it with web/build.sh)" >&2; exit 1; }
command -v nginx >/dev/null || { echo "serve.sh: nginx is missing (install nginx)" >&2; exit 1; }
[ -f /usr/lib/nginx/modules/ngx_http_brotli_static_module.so ] ||
  { echo "serve.sh: nginx's brotli module is missing (install libnginx-mod-http-brotli-static)" >&2; exit 1; }
mkdir -p "$state"
# Started as root, nginx's workers take the user named here; they must read the page where it is.
user=
if [ "$(id -u)" -eq 0 ]; then user="user root;"; fi
sed -e "s|@PAGE@|$page|g" -e "s|@PORT@|$port|g" -e "s|@STATE@|$state|g" -e "s|@USER@|$user|" \
  "$here/nginx.conf" >"$state/nginx.conf"
exec nginx -p "$state" -c "$state/nginx.conf"
