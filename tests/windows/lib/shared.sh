#!/usr/bin/env bash
# Sets up and takes down what the Windows tests of one ctest run share: the game as a
# player unpacks it from the zip, one Wine prefix (its first start is the slow part) and
# one X server with room around a 1920x1080 window for the frame Wine draws. CTest runs it
# as the fixture's setup and cleanup tests; the tests find all three through
# WINDOWS_SHARED (see wine.bash).
# Usage: shared.sh setup BUILD_DIR SHARED_DIR | cleanup SHARED_DIR
set -euo pipefail
lib_dir="$(cd "$(dirname "$0")" && pwd)"
repo_dir="$(cd "$lib_dir/../../.." && pwd)"
source "$lib_dir/tools.bash"

setup() {
  local shared="$2" zip
  cleanup "$shared"
  require_windows_tools
  mkdir -p "$shared"
  # Built already by scripts/test; here it only checks that nothing changed since.
  zip="$("$repo_dir/scripts/windows" 2>"$shared/windows-build.log" | tail -n 1)" \
    || { tail -n 30 "$shared/windows-build.log" >&2; echo "FAIL: scripts/windows failed" >&2; exit 1; }
  [ -f "$zip" ] || { echo "FAIL: scripts/windows named no zip: '$zip'" >&2; exit 1; }
  mkdir "$shared/unpacked"
  (cd "$shared/unpacked" && unzip -q "$zip")
  dirname "$(ls "$shared"/unpacked/*/collection-bay.exe)" >"$shared/game-folder"
  ls "$(dirname "$zip")"/collection-bay-*-setup.exe >"$shared/installer"
  echo "game from $zip"

  mktemp -d "${TMPDIR:-/tmp}/collection-bay-wine.XXXXXX" >"$shared/prefix"
  start_display "$shared"
  # A fresh prefix sets itself up on first use: done once here, in the background of
  # no test. Without Mono and Gecko, Wine asks for neither.
  local from=$SECONDS
  WINEPREFIX="$(cat "$shared/prefix")" DISPLAY=":$(cat "$shared/display")" wineboot -i >"$shared/wineboot.log" 2>&1 \
    || { cat "$shared/wineboot.log" >&2; echo "FAIL: the Wine prefix could not be made" >&2; exit 1; }
  WINEPREFIX="$(cat "$shared/prefix")" wineserver -w
  echo "Wine prefix $(cat "$shared/prefix") made in $((SECONDS - from)) s"
}

# The server is started in a session of its own, so it outlives this script.
start_display() {
  local shared="$1"
  setsid Xvfb -displayfd 3 -screen 0 2048x1200x24 -nolisten tcp -noreset 3>"$shared/display" \
    </dev/null >"$shared/xvfb.log" 2>&1 &
  echo $! >"$shared/xvfb.pid"
  for _ in $(seq 200); do
    [ -s "$shared/display" ] && return 0
    sleep 0.1
  done
  cat "$shared/xvfb.log" >&2
  echo "FAIL: no X server could be started" >&2
  exit 1
}

# Ends what setup started, found by the files it wrote, never by name.
cleanup() {
  local shared="$1" pid prefix
  [ -d "$shared" ] || return 0
  prefix="$(cat "$shared/prefix" 2>/dev/null || true)"
  if [ -n "$prefix" ] && [ -d "$prefix" ]; then
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    rm -rf "$prefix"
  fi
  pid="$(cat "$shared/xvfb.pid" 2>/dev/null || true)"
  if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
    kill "$pid" 2>/dev/null || true
  fi
  rm -rf "$shared"
}

case "${1:-}" in
  setup) setup "$2" "$3" ;;
  cleanup) cleanup "$2" ;;
  *) echo "usage: $0 setup BUILD_DIR SHARED_DIR | cleanup SHARED_DIR" >&2; exit 2 ;;
esac
