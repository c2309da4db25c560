#!/usr/bin/env bash
# Sets up and takes down what the window tests of one ctest run share: the game installed
# once into a prefix (its data read-only, as a system install is) and one X server.
# CTest runs it as the fixtures' setup and cleanup tests; the window tests find both
# through E2E_SHARED (see window.bash). It knows nothing of any single test.
# Usage: shared.sh install BUILD_DIR SHARED_DIR | display SHARED_DIR
#        | drop-install SHARED_DIR | drop-display SHARED_DIR
set -euo pipefail

# Installs BUILD_DIR into SHARED_DIR/install as a user would; later tests only read it.
install() {
  local build_dir="$1" target="$2/install"
  drop_install "$2"
  mkdir -p "$target"
  cmake --install "$build_dir" --prefix "$target/prefix" >"$target/install.log" 2>&1 \
    || { cat "$target/install.log" >&2; echo "FAIL: cmake --install failed" >&2; exit 1; }
  [ -x "$target/prefix/games/collection-bay" ] || { echo "FAIL: the install has no game" >&2; exit 1; }
  chmod -R a-w "$target/prefix"
  echo "installed into $target/prefix"
}

drop_install() {
  local target="$1/install"
  [ -d "$target" ] || return 0
  chmod -R u+w "$target"
  rm -rf "$target"
}

# One 1920x1080 server in a session of its own, so it outlives this script; it picks a
# free display number itself and writes it out once it accepts clients. Its keys do not
# repeat: on a busy machine xdotool's release can come late enough for the server to
# repeat a key a test pressed once (key_repeat.sh tests repeats on a server of its own).
# It never resets: by default an X server resets when its last client leaves, and a game
# connecting during that reset finds no display.
display() {
  local target="$1/display"
  drop_display "$1"
  mkdir -p "$target"
  setsid Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset -r 3>"$target/number" \
    </dev/null >"$target/xvfb.log" 2>&1 &
  echo $! >"$target/pid"
  for _ in $(seq 200); do
    if [ -s "$target/number" ]; then
      echo "X server :$(head -n 1 "$target/number") (pid $(cat "$target/pid"))"
      return 0
    fi
    kill -0 "$(cat "$target/pid")" 2>/dev/null || break
    sleep 0.1
  done
  cat "$target/xvfb.log" >&2
  echo "FAIL: no X server could be started" >&2
  exit 1
}

# Ends the server this run started (found by its pid file, never by name) and waits for it.
drop_display() {
  local target="$1/display" pid
  [ -d "$target" ] || return 0
  pid="$(cat "$target/pid" 2>/dev/null || true)"
  # A pid left by an aborted run may have been reused since: only an X server is ended.
  if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ] && kill "$pid" 2>/dev/null; then
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -rf "$target"
}

case "${1:-}" in
  install) install "$2" "$3" ;;
  display) display "$2" ;;
  drop-install) drop_install "$2" ;;
  drop-display) drop_display "$2" ;;
  *) echo "usage: $0 install BUILD_DIR SHARED_DIR | display SHARED_DIR | drop-install SHARED_DIR | drop-display SHARED_DIR" >&2
     exit 2 ;;
esac
