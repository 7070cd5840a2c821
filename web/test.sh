#!/usr/bin/env bash
# Builds the web page and runs its browser tests in headless Chromium (playwright-core, pinned in
# web/tests/package-lock.json, installed from the npm registry).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
web/build.sh
built=$(date +%s)
cd web/tests
if ! npm ci --no-audit --no-fund --loglevel=error; then
  echo "web tests: npm could not install the browser driver from the registry (see above)." >&2
  echo "web tests: GRIDMARK_SKIP_WEB=1 ./test.sh leaves the web part out." >&2
  exit 1
fi
GRIDMARK_WEB_REPORT=../../build/web/figures.json node --test --test-reporter=spec browser.test.mjs
echo "web: build $((built - start)) s, browser tests $(($(date +%s) - built)) s" >&2
