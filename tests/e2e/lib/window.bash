# Shared by the window tests: a private X server, the game started in it, and
# helpers to wait, press keys, click and read the screen as a person would.
# Usage: source this file, then start_display and start_game "$executable".

set -euo pipefail

work_dir="$(mktemp -d)"
xvfb_pid=""
game_pid=""

cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work_dir"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

start_display() {
  local number
  for number in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 1920x1080x24 -nolisten tcp >"$work_dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$number"
    for _ in $(seq 50); do
      xdpyinfo >/dev/null 2>&1 && return 0
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
  done
  fail "no X server could be started"
}

# Starts the game and waits until its window is mapped.
start_game() {
  local executable="$1"
  SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$executable" >"$work_dir/game.log" 2>&1 &
  game_pid=$!
  window_id="$(timeout 20 xdotool search --sync --onlyvisible --name "$(basename "$executable")" | head -n 1)" \
    || fail "the game window did not appear"
}

# Waits up to $1 seconds (default 10) for the game to exit; sets exit_status.
wait_for_exit() {
  local limit="${1:-10}" waited=0
  while kill -0 "$game_pid" 2>/dev/null; do
    [ "$waited" -ge $((limit * 10)) ] && fail "the game did not exit"
    sleep 0.1; waited=$((waited + 1))
  done
  exit_status=0
  wait "$game_pid" || exit_status=$?
  game_pid=""
}

screenshot() {
  import -window root "$1"
}

# Prints "r,g,b" of one pixel of a screenshot.
pixel_of() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Takes screenshots into $1 until pixel ($2, $3) reads "$4", for up to 10 seconds.
wait_for_pixel() {
  local file="$1" x="$2" y="$3" want="$4" seen=""
  for _ in $(seq 40); do
    screenshot "$file"
    seen="$(pixel_of "$file" "$x" "$y")"
    [ "$seen" = "$want" ] && return 0
    sleep 0.25
  done
  fail "pixel ($x, $y) is $seen, expected $want"
}
