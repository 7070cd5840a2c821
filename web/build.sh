#!/usr/bin/env bash
# Builds the game for a browser into build/web/bin (index.html and its files): the libraries
# once into build/web-deps, then the game's page only.
# Usage: web/build.sh        (JOBS=N limits the parallel jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
prefix=$(web/build-deps.sh build/web-deps)
# Debian's emcc needs its JavaScript modules, which its node does not look for.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
node=$(command -v node)
if [ ! -f build/web/CMakeCache.txt ]; then
  # Node 20 refuses the flag emcmake's own emulator line carries; tools built for the page
  # (the icon painter) run under plain node.
  emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$node;--no-experimental-fetch" >build/web-configure.log 2>&1 ||
    { cat build/web-configure.log >&2; rm -f build/web/CMakeCache.txt; exit 1; }
fi
cmake --build build/web -j "$jobs" --target gridmark-page
echo "web: the page is in build/web/bin" >&2
