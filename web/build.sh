#!/usr/bin/env bash
# Builds the game for a browser into build/web/bin (index.html and its files): the libraries
# once into build/web-deps, then the game's page only.
# Usage: web/build.sh          the page
#        web/build.sh --tests  the unit tests too, to run under Node (ctest --test-dir build/web)
# JOBS=N limits the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
mkdir -p build
# One build of the page at a time (web.sh and test.sh may both be started).
exec 9>build/.web-build.lock
flock 9
prefix=$(web/build-deps.sh build/web-deps)
# Debian's emcc needs its JavaScript modules, which its node does not look for.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
node=$(command -v node)
dir=build/web
# CMake keeps what pkg-config said about each library; a build folder set up against a cache in
# another place (or before the cache was rewritten for a move) is set up again.
if [ -f $dir/CMakeCache.txt ] &&
   ! grep -qxF "SDL2_INCLUDE_DIRS:INTERNAL=$prefix/include;$prefix/include/SDL2" $dir/CMakeCache.txt; then
  echo "web: the libraries are in $prefix now: configuring $dir again" >&2
  rm -f $dir/CMakeCache.txt
fi
# Node 20 refuses the flag emcmake's own emulator line carries; programs built for the page
# (the icon painter, the unit tests) run under plain node.
# Optimised for size: the page's download is mostly its code.
emcmake cmake -S . -B $dir -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS_RELEASE=-Oz -DNDEBUG" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$node;--no-experimental-fetch" -DGRIDMARK_TESTS=ON \
  >$dir-configure.log 2>&1 || { cat $dir-configure.log >&2; exit 1; }
if [ "${1:-}" = --tests ]; then
  # Every unit test program; the page's build shares their libraries.
  targets=$(cmake --build $dir --target help | sed -n 's/^\.\.\. \([A-Za-z0-9_]*_tests\)$/\1/p')
  # shellcheck disable=SC2086
  cmake --build $dir -j "$jobs" --target $targets
  echo "web: the unit tests are in $dir/tests (ctest --test-dir $dir)" >&2
fi
cmake --build $dir -j "$jobs" --target gridmark-page
echo "web: the page is in $dir/bin" >&2
