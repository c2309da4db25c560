#!/usr/bin/env bash
# The browser tests on the site scripts/web built: the game's frames against the desktop's,
# drawn by BUILD_DIR/tests/web_replay_frames (browser_test.mjs), the page as a screen
# reader and a keyboard alone meet it, with the narration the replay prints
# (access_test.mjs), then the page around the game (page_test.mjs). Where emscripten or
# chromium is not installed and could not be (scripts/test tries) it skips, or fails in
# CI (cannot_run); puppeteer-core is installed from tests/web/package-lock.json on first
# use.
#   run.sh BUILD_DIR
set -euo pipefail
build_dir="$1"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
site="$root/build/web/site"

source "$here/../lib/cannot_run.bash"
skip() { cannot_run "$* (scripts/install-deps web-test installs it)"; }
command -v emcc >/dev/null || skip "emscripten is not installed"
command -v chromium >/dev/null || skip "chromium is not installed"
command -v node >/dev/null && command -v npm >/dev/null || skip "nodejs or npm is not installed"
[ -f "$site/index.html" ] || { echo "FAIL: no web build in $site: scripts/web makes it"; exit 1; }
[ -x "$build_dir/tests/web_replay_frames" ] || { echo "FAIL: $build_dir/tests/web_replay_frames is not built"; exit 1; }

# The lock file pins puppeteer-core and everything it needs; it never downloads a browser.
if ! cmp -s "$here/package-lock.json" "$here/node_modules/.package-lock.json.copy" 2>/dev/null; then
  (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  cp "$here/package-lock.json" "$here/node_modules/.package-lock.json.copy"
fi
status=0
node "$here/browser_test.mjs" --site "$site" --replay "$build_dir/tests/web_replay_frames" \
  --data "$root/data" --keep "$build_dir/web-test-evidence" || status=1
# Then the page as a screen reader and a keyboard alone meet it (access_test.mjs).
node "$here/access_test.mjs" --site "$site" --replay "$build_dir/tests/web_replay_frames" --data "$root/data" || status=1
node "$here/page_test.mjs" --site "$site" || status=1
exit "$status"
