#!/usr/bin/env bash
# Builds the web page and the unit tests for WebAssembly, runs the unit tests under Node and the
# browser tests in headless Chromium (playwright-core, pinned in web/tests/package-lock.json and
# installed from the npm registry).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
web/build.sh --tests
built=$(date +%s)
# The unit tests under Node; programs that start processes (the end-to-end, interop and tool
# tests) are not built for the web.
ctest --test-dir build/web --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
unit=$(date +%s)
cd web/tests
if ! npm ci --no-audit --no-fund --loglevel=error; then
  echo "web tests: npm could not install the browser driver from the registry (see above)." >&2
  echo "web tests: GRIDMARK_SKIP_WEB=1 ./test.sh leaves the web part out." >&2
  exit 1
fi
GRIDMARK_WEB_REPORT=../../build/web/figures.json node --test --test-reporter=spec browser.test.mjs
echo "web: build $((built - start)) s, unit tests under Node $((unit - built)) s," \
  "browser tests $(($(date +%s) - unit)) s" >&2
