#!/usr/bin/env bash
# Installs what is missing, builds the test build (AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors) and runs every test; then builds the web page
# and runs its browser tests (GRIDMARK_SKIP_WEB=1 leaves the web part out).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
gm_need_packages "${GM_BUILD_PACKAGES[@]}" "${GM_TEST_PACKAGES[@]}"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGRIDMARK_SANITIZE=ON -DGRIDMARK_WERROR=ON -DGRIDMARK_TESTS=ON >/dev/null
cmake --build build/test -j "$(gm_jobs)"
(cd build/test && ctest --output-on-failure -j "$(gm_jobs)" "$@")
if [ "${GRIDMARK_SKIP_WEB:-}" != 1 ]; then
  gm_need_packages "${GM_WEB_PACKAGES[@]}" "${GM_WEB_TEST_PACKAGES[@]}"
  web/test.sh
fi
