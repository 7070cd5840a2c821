#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_ttf with FreeType, SDL2_image with
# libpng and zlib, SDL2_mixer, fmt, libplist, and GoogleTest for the unit tests that run under
# Node; nlohmann-json is headers only and is copied) to WebAssembly from Debian's source packages,
# once, into a cache folder. Emscripten's own ports download at build time, which fails
# offline, so every library comes from the same archive as the desktop build's.
#
# Usage: web/build-deps.sh CACHE_DIR     (prints the install prefix on success)
set -euo pipefail
cache=$(realpath -m "${1:?usage: build-deps.sh CACHE_DIR}")
prefix=$cache/prefix
# The flavour every library is built in: optimised for size, C++ with WebAssembly's own
# exceptions (code built with Emscripten's JavaScript exceptions cannot link with it). A cache of
# another flavour builds each library again.
flavour=oz-wasm-eh
stamp=$prefix/.complete-v7-$flavour
say() { echo "web deps: $*" >&2; }

# The installed pkg-config files, CMake packages and libpng's config script name the folder the
# cache was built in, and a compiler pointed at a folder that is gone finds no headers. A cache
# that was moved or copied is rewritten for its new place: every text file in the prefix gets
# the new path (the libraries' own bytes hold it only as source-file names for messages). The
# build folders, which CMake cannot move, are dropped; a step still to do starts afresh.
location=$prefix/.location
relocate() {
  local old=
  if [ -f "$location" ]; then old=$(cat "$location")
  elif [ -f "$prefix/lib/pkgconfig/sdl2.pc" ]; then  # a cache from before the location file
    old=$(sed -n '1s/^prefix=//p' "$prefix/lib/pkgconfig/sdl2.pc")
  fi
  if [ -z "$old" ] || [ "$old" = "$prefix" ]; then return 0; fi
  say "the cache was built in $old: rewriting its paths for $prefix"
  local left=
  { grep -rlIZF -- "$old" "$prefix" || true; } | OLD=$old NEW=$prefix xargs -0 -r \
    perl -pi -e 's/\Q$ENV{OLD}\E/$ENV{NEW}/g' || left=yes
  # (When the new path holds the old one, what is left cannot be told from what was written.)
  case $prefix in *"$old"*) ;; *) if grep -rqIF -- "$old" "$prefix"; then left=yes; fi ;; esac
  if [ -n "$left" ]; then
    say "could not rewrite every path of the moved cache; building it again"
    rm -rf "$prefix"
    mkdir -p "$prefix"
  fi
  rm -rf "$cache/build"
  echo "$prefix" >"$location"
}
if [ -d "$prefix" ]; then relocate; fi
# Another recipe (an older checkout's) that built into the same cache after this one replaced
# some of its libraries: everything is built again.
if [ -f "$stamp" ]; then
  for other in "$prefix"/.complete-*; do
    if [ "$other" != "$stamp" ] && [ "$other" -nt "$stamp" ]; then
      say "another recipe built into the cache since: building every library again"
      rm -f "$prefix"/.done-*-"$flavour" "$stamp"
      rm -rf "$cache/build"
      break
    fi
  done
fi
if [ -f "$stamp" ]; then echo "$prefix"; exit 0; fi

mkdir -p "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial" "$cache/src" "$prefix"
echo "$prefix" >"$location"
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
log=$cache/build.log
: >"$log"

# A private apt configuration with source lines for the main archive only: the security
# archive does not keep every source version its binary packages were built from.
cat >"$cache/apt/sources.list" <<'LIST'
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
LIST
apt_opts=(-o Dir::Etc::SourceList="$cache/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o Dir::State::Lists="$cache/apt/lists" -o Dir::Cache="$cache/apt/cache"
  -o Debug::NoLocking=1)

fetch() { # fetch SOURCE_PACKAGE -> prints its unpacked folder
  local pkg=$1 dir
  dir=$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  if [ -z "$dir" ]; then
    (cd "$cache/src" && apt-get "${apt_opts[@]}" source --only-source "$pkg" >>"$log" 2>&1) ||
      { say "could not download the source of $pkg (see $log)"; exit 1; }
    dir=$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  fi
  echo "$dir"
}

if [ ! -s "$cache/apt/lists/lock" ] && ! ls "$cache/apt/lists/"*Sources* >/dev/null 2>&1; then
  say "reading the source package lists"
  apt-get "${apt_opts[@]}" update >>"$log" 2>&1 || { say "apt-get update failed (see $log)"; exit 1; }
fi

# Debian's emcc needs its JavaScript modules, which its node does not look for.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
export CFLAGS="-Oz" CXXFLAGS="-Oz -fwasm-exceptions" LDFLAGS="-fwasm-exceptions"
cm() { # cm SRC BUILD [cmake args...]
  local src=$1 bld=$2; shift 2
  emcmake cmake -S "$src" -B "$bld" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1
  cmake --build "$bld" -j "$jobs" >>"$log" 2>&1
  cmake --install "$bld" >>"$log" 2>&1
}
pc() { # pc NAME VERSION LIBS [REQUIRES] : writes a pkg-config file for a static library
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $1
Description: $1 built for the web
Version: $2
Requires: ${4:-}
Libs: -L\${libdir} $3
Cflags: -I\${includedir} -I\${includedir}/SDL2
PC
}
b=$cache/build
# Build folders keep the flags they were set up with: those of another flavour start afresh.
if [ "$(cat "$b/.flavour" 2>/dev/null)" != "$flavour" ]; then rm -rf "$b"; fi
mkdir -p "$b"
echo "$flavour" >"$b/.flavour"

done_() { [ -f "$prefix/.done-$1-$flavour" ]; }
mark() { touch "$prefix/.done-$1-$flavour"; }

if ! done_ zlib; then say "zlib"
src=$(fetch zlib)
(cd "$src" && { [ ! -f Makefile ] || emmake make distclean >>"$log" 2>&1 || true; } &&
  emconfigure ./configure --static --prefix="$prefix" >>"$log" 2>&1 &&
  emmake make -j "$jobs" install >>"$log" 2>&1) || { say "zlib failed (see $log)"; exit 1; }
mark zlib; fi

if ! done_ libpng; then say "libpng"
cm "$(fetch libpng1.6)" "$b/libpng" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" ||
  { say "libpng failed (see $log)"; exit 1; }
mark libpng; fi

# Only what the game's TrueType faces need: the TrueType driver with its bytecode hinting, the
# sfnt tables and the two rasterisers; no other font formats, no auto-hinter (about 150 KB of
# code less in the page).
if ! done_ freetype-truetype; then say "freetype"
src=$(fetch freetype)
cat >"$src/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
MODULES
cm "$src" "$b/freetype" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" ||
  { say "freetype failed (see $log)"; exit 1; }
mark freetype-truetype; fi

# A page has no game controllers, haptics, sensors or battery to ask SDL about (the game's
# rumble is for desktop controllers), and writes no sound to disk.
if ! done_ SDL2-web; then say "SDL2"
cm "$(fetch libsdl2)" "$b/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_DISKAUDIO=OFF ||
  { say "SDL2 failed (see $log)"; exit 1; }
pc sdl2 2.26.5 "-lSDL2"
mark SDL2-web; fi

if ! done_ SDL2_ttf; then say "SDL2_ttf"
cm "$(fetch libsdl2-ttf)" "$b/sdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" ||
  { say "SDL2_ttf failed (see $log)"; exit 1; }
pc SDL2_ttf 2.20.1 "-lSDL2_ttf -lfreetype -lz" sdl2
mark SDL2_ttf; fi

# A page cannot load libraries at run time: libpng is linked in (DEPS_SHARED=OFF), or PNG
# reading and writing would fail with "SDL_LoadObject() not implemented".
if ! done_ SDL2_image-static; then say "SDL2_image"
# A build folder left by an older recipe keeps its dynamic-loading settings: start afresh.
rm -rf "$b/sdl2-image"
cm "$(fetch libsdl2-image)" "$b/sdl2-image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG_SHARED=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
  -DPNG_LIBRARY="$prefix/lib/libpng.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" ||
  { say "SDL2_image failed (see $log)"; exit 1; }
pc SDL2_image 2.6.3 "-lSDL2_image -lpng16 -lz" sdl2
mark SDL2_image-static; fi

if ! done_ SDL2_mixer; then say "SDL2_mixer"
rm -rf "$b/sdl2-mixer"
cm "$(fetch libsdl2-mixer)" "$b/sdl2-mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF ||
  { say "SDL2_mixer failed (see $log)"; exit 1; }
pc SDL2_mixer 2.6.2 "-lSDL2_mixer" sdl2
mark SDL2_mixer; fi

# fmt reports bad format strings by throwing, which WebAssembly code catches only when built
# with exceptions, as the game is (the same kind of exceptions: WebAssembly's own).
if ! done_ fmt-exceptions; then say "fmt"
cm "$(fetch fmtlib)" "$b/fmt" -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON \
  -DCMAKE_CXX_FLAGS="-Oz -fwasm-exceptions" ||
  { say "fmt failed (see $log)"; exit 1; }
mark fmt-exceptions; fi

if ! done_ libplist; then say "libplist"
src=$(fetch libplist)
# The source package has no generated configure script; the C library is a handful of
# files with a few feature macros, so it is compiled directly instead of through autotools.
(set -e; o=$b/libplist; mkdir -p "$o"
  defs=(-DHAVE_STDINT_H -DHAVE_STDLIB_H -DHAVE_STRING_H -DHAVE_ASPRINTF -DHAVE_STRCASECMP -DHAVE_STRDUP
    -DHAVE_STRERROR -DHAVE_STRNDUP -DHAVE_STPCPY -DHAVE_VASPRINTF -DHAVE_GMTIME_R -DHAVE_LOCALTIME_R
    -DHAVE_TIMEGM -DHAVE_STRPTIME -DHAVE_MEMMEM -D__LITTLE_ENDIAN__=1 -DHAVE_TM_TM_GMTOFF -DHAVE_TM_TM_ZONE)
  objs=()
  for f in src/base64.c src/bytearray.c src/hashtable.c src/ptrarray.c src/time64.c src/xplist.c \
           src/bplist.c src/plist.c libcnary/node.c libcnary/node_list.c; do
    obj=$o/$(basename "$f" .c).o
    emcc -Oz "${defs[@]}" -I"$src/include" -I"$src/src" -I"$src/libcnary/include" -c "$src/$f" -o "$obj"
    objs+=("$obj")
  done
  rm -f "$prefix/lib/libplist-2.0.a"
  emar rcs "$prefix/lib/libplist-2.0.a" "${objs[@]}"
  mkdir -p "$prefix/include/plist"
  cp "$src/include/plist/plist.h" "$prefix/include/plist/") >>"$log" 2>&1 ||
  { say "libplist failed (see $log)"; exit 1; }
pc libplist-2.0 2.2.0 "-lplist-2.0"
mark libplist; fi

if ! done_ googletest; then say "googletest"
cm "$(fetch googletest)" "$b/googletest" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON \
  -DCMAKE_CXX_FLAGS="-Oz -fwasm-exceptions" ||
  { say "googletest failed (see $log)"; exit 1; }
mark googletest; fi

if ! done_ nlohmann; then say "nlohmann-json"
# Header-only: the machine's copy (nlohmann-json3-dev) with its CMake package, whose paths are
# relative to where it is installed.
[ -f /usr/include/nlohmann/json.hpp ] && [ -d /usr/share/cmake/nlohmann_json ] ||
  { say "nlohmann-json3-dev is not installed"; exit 1; }
rm -rf "$prefix/include/nlohmann" "$prefix/share/cmake/nlohmann_json"
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
mark nlohmann; fi

touch "$stamp"
echo "$prefix"
