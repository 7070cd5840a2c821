#!/usr/bin/env bash
# The browser's budgets, measured the way a phone feels the page: the browser tests' figures
# (build/web/figures.json, written by web/test.sh) against
#   - the compressed download (brotli, as a phone's browser takes it; gzip for older ones):
#     at most 1.5 MB;
#   - the first visit under Chrome's Slow 4G profile with a 4x slower processor: the first
#     frame within 6 s and the level screen within 8 s (median of the runs);
#   - an offline reload from the service worker: the first frame within 0.5 s.
# Usage: bench/web_budget.sh [--measure [RUNS]]
#   --measure builds the page and runs the browser tests first, with RUNS slow first visits
#   (default 5); without it the figures of the last web/test.sh run are read.
# Exits 1 when a figure is over its budget.
set -euo pipefail
cd "$(dirname "$0")/.."
figures=build/web/figures.json
if [ "${1:-}" = --measure ]; then
  runs=${2:-5}
  web/build.sh
  (cd web/tests && npm ci --no-audit --no-fund --loglevel=error &&
    GRIDMARK_WEB_SLOW_RUNS=$runs GRIDMARK_WEB_REPORT=../../$figures node --test browser.test.mjs)
fi
[ -f $figures ] || { echo "web budget: no $figures (run web/test.sh or $0 --measure)" >&2; exit 2; }
node - "$figures" <<'JS'
const f = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8'));
const MB = 1000 * 1000;
const rows = [
  ['download, brotli', f.download?.brotliBytes, 1.5 * MB, (v) => `${(v / MB).toFixed(2)} MB`],
  ['download, gzip', f.download?.gzipBytes, 1.5 * MB, (v) => `${(v / MB).toFixed(2)} MB`],
  ['Slow 4G + 4x CPU: first frame', f.slow4g?.firstFrameMs, 6000, (v) => `${(v / 1000).toFixed(1)} s`],
  ['Slow 4G + 4x CPU: level screen', f.slow4g?.levelScreenMs, 8000, (v) => `${(v / 1000).toFixed(1)} s`],
  ['offline reload: first frame', f.offlineReload?.firstFrameMs, 500, (v) => `${(v / 1000).toFixed(2)} s`],
];
let over = 0;
for (const [name, value, budget, show] of rows) {
  if (typeof value !== 'number') {
    console.log(`${name.padEnd(34)} not measured`);
    over++;
    continue;
  }
  const ok = value <= budget;
  if (!ok) over++;
  console.log(`${name.padEnd(34)} ${show(value).padStart(8)}  budget ${show(budget).padStart(8)}  ${ok ? 'ok' : 'OVER'}`);
}
if (f.slow4g?.runs?.length > 1) {
  const v = f.slow4g.runs.map((r) => r.levelScreenMs).sort((a, b) => a - b);
  console.log(`Slow 4G level screen over ${v.length} runs: median ${v[Math.floor((v.length - 1) / 2)]} ms, ` +
    `p99 ${v[Math.min(v.length - 1, Math.ceil(0.99 * v.length) - 1)]} ms`);
}
process.exit(over ? 1 : 0);
JS
