#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the game.
# Every argument goes to the game: ./run.sh --help lists them.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
gm_need_packages "${GM_BUILD_PACKAGES[@]}"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DGRIDMARK_TESTS=OFF >/dev/null
cmake --build build/release -j "$(gm_jobs)"
exec build/release/bin/gridmark "$@"
