# Shared by run.sh and test.sh: installs the Debian packages a step needs.
# Usage: gm_need_packages pkg...  (asks dpkg first, so a second run is quick)

gm_need_packages() {
  local missing=()
  for p in "$@"; do
    # A removed package whose configuration files remain still answers dpkg -s; only
    # "install ok installed" means its files are there.
    [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] ||
      missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Gridmark needs these packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # A fresh machine has no package lists yet.
  apt-get install -y --no-install-recommends "${missing[@]}" || {
    apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"
  }
}

# What building and running the game needs.
GM_BUILD_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libplist-dev nlohmann-json3-dev libfmt-dev fonts-dejavu-core libcairo2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)

# What the tests need on top: Mono is the independent reader and writer of the
# save-file format; sgt-puzzles makes the clue codes the code reader is tested on; poppler-utils
# renders the printed PDFs back to pixels.
GM_TEST_PACKAGES=(mono-mcs mono-runtime sgt-puzzles poppler-utils xvfb xdotool)

# What the web build needs (web.sh): Emscripten and its Node, the tools that fetch and unpack
# Debian's source packages of the libraries, the fonts the page ships and fonttools to cut them,
# brotli to pre-compress the files, and the server (nginx with its brotli module).
GM_WEB_PACKAGES=(
  emscripten nodejs dpkg-dev xz-utils bzip2 make cmake pkg-config python3
  nlohmann-json3-dev fonts-dejavu-core fonttools brotli nginx libnginx-mod-http-brotli-static
)

# What the browser tests need on top: Chromium, and the npm client for the pinned driver.
# A Node.js that brings its own npm (NodeSource's nodejs package) conflicts with Debian's
# npm package, so npm is installed only when no npm command is there.
GM_WEB_TEST_PACKAGES=(chromium)
command -v npm >/dev/null 2>&1 || GM_WEB_TEST_PACKAGES+=(npm)

gm_jobs() { nproc 2>/dev/null || echo 2; }
