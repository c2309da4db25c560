# Shared by the window tests: the installed game, an X server, the game started in it from
# an empty working directory, and helpers that act only as a player does (keys, clicks) and
# read only what a player sees and hears.
# Usage: source this file; install_game "$build_dir"; use_shared_display (or start_display
# for a server of the test's own); start_game.
# Under ctest, E2E_SHARED names what the run set up once for all window tests (shared.sh):
# the install, read-only, and one X server that tests take in turn. Run by hand, without
# it, a test installs into a prefix of its own and starts its own server.

set -euo pipefail

lib_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
python=/usr/bin/python3            # the system's own: the helpers need only its standard library
test_name="$(basename "$0" .sh)"
work_dir="$(mktemp -d)"
run_dir="$work_dir/run"            # the game's working directory: empty, and must stay so
evidence_dir=""                    # where a failing test leaves its last screens and log
xvfb_pid=""
game_pid=""
capture=screen                     # what screen.py reads: the whole screen, or "window": the game's alone
mkdir "$run_dir"
# Every game a test starts is seeded alike (the kit reads OF_RANDOM_SEED), so a journey's
# aliens and scores are the same in every run: under this seed no alien arrives twice in
# a row in the journeys the tests play, so every advance changes the Collection Bay line.
# The Windows tests give the Linux and the Windows game the same seed.
export OF_RANDOM_SEED="${OF_RANDOM_SEED:-7}"

# The game is gone before the test ends, so the next test on a shared server finds no
# window but its own.
cleanup() {
  if [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; then
    for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$game_pid" 2>/dev/null || true
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  chmod -R u+w "$work_dir" 2>/dev/null || true   # the data folder may have been made read-only
  rm -rf "$work_dir"
}
trap cleanup EXIT
# ctest ends a test that runs out of time with a signal: the game must still go with it.
trap 'exit 143' TERM INT HUP

# Keeps the two latest screens (as PNG) and the game's log beside the build for a look.
save_evidence() {
  [ -n "$evidence_dir" ] || return 0
  mkdir -p "$evidence_dir"
  local capture
  for capture in $(ls -t "$work_dir"/*.xwd 2>/dev/null | head -n 2); do
    convert "xwd:$capture" "$evidence_dir/$(basename "$capture" .xwd).png" 2>/dev/null || true
  done
  [ -f "$work_dir/game.log" ] && head -c 100000 "$work_dir/game.log" >"$evidence_dir/game.log"
  echo "screens and log kept in $evidence_dir" >&2
}

fail() {
  echo "FAIL: $*" >&2
  save_evidence
  exit 1
}

# The installed game, as a user would have it; sets game and data_dir. Under ctest it is
# the run's shared install, whose data is read-only; "--writable" gives the test a copy of
# its own to change. Run by hand, the build is installed into a prefix of the test's own.
install_game() {
  local build_dir="$1" prefix="$work_dir/prefix"
  evidence_dir="$build_dir/e2e-failures/$test_name"
  rm -rf "$evidence_dir"
  if [ -n "${E2E_SHARED:-}" ]; then
    [ -d "$E2E_SHARED/install/prefix" ] || fail "the run's shared install is missing: $E2E_SHARED/install"
    if [ "${2:-}" = "--writable" ]; then
      cp -a "$E2E_SHARED/install/prefix" "$prefix" && chmod -R u+w "$prefix"
    else
      prefix="$E2E_SHARED/install/prefix"
    fi
  else
    cmake --install "$build_dir" --prefix "$prefix" >"$work_dir/install.log" 2>&1 \
      || fail "cmake --install failed: $(cat "$work_dir/install.log")"
  fi
  game="$prefix/games/collection-bay"
  data_dir="$prefix/share/games/collection-bay"
  [ -x "$game" ] && [ -d "$data_dir" ] || fail "the install has no $game or no data folder"
}

# The run's shared 1920x1080 server; only one test at a time uses it (ctest's resource
# lock), since keyboard focus belongs to the whole server. Run by hand: a private one.
use_shared_display() {
  if [ -z "${E2E_SHARED:-}" ]; then
    start_display
    return 0
  fi
  [ -s "$E2E_SHARED/display/number" ] || fail "the run's shared X server is missing: $E2E_SHARED/display"
  export DISPLAY=":$(head -n 1 "$E2E_SHARED/display/number")"
  xdotool getdisplaygeometry >/dev/null 2>&1 || fail "the run's shared X server $DISPLAY does not answer"
}

# A private 1920x1080 X server, for a test that needs a server set up its own way. It picks
# a free display number itself and writes it out once it accepts clients, so tests running
# side by side never share a server. Arguments are passed on to the server (e.g. its key
# repeat timing).
start_display() {
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset "$@" 3>"$work_dir/display" \
    >"$work_dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    if [ -s "$work_dir/display" ]; then
      export DISPLAY=":$(head -n 1 "$work_dir/display")"
      return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "no X server could be started: $(cat "$work_dir/xvfb.log")"
}

# Waits up to 30 s for the window of this test's game (game_pid); sets window_id. Only
# this game's window: on a shared server another test's game may be closing still. The
# search is retried because xdotool gives up on an X error, which a window that a window
# manager or another game is just taking down can cause.
find_game_window() {
  window_id=""
  for _ in $(seq 300); do
    window_id="$(xdotool search --onlyvisible --all --pid "$game_pid" --name '^Collection Bay$' 2>/dev/null \
      | head -n 1)" || true
    [ -n "$window_id" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "the game window did not appear: $(tail -n 3 "$work_dir/game.log")"
}

# Waits up to 10 s for the game to log its seed (just after its window opens), and fails
# unless it took the seed given.
expect_seed() {
  local line=""
  for _ in $(seq 100); do
    line="$(grep -m 1 'random seed' "$work_dir/game.log")" && break
    sleep 0.1
  done
  [[ "$line" == *"random seed $OF_RANDOM_SEED (from OF_RANDOM_SEED)"* ]] \
    || fail "the game did not take the seed $OF_RANDOM_SEED: ${line:-no seed logged}"
}

# Starts the game (the installed one unless a command is given) from the empty working
# directory, waits for its window and first frame (saved as start.xwd) and gives it the
# keyboard. The game must draw with OpenGL, not fall back to software, unless the test
# chose a renderer itself (SDL_RENDER_DRIVER).
start_game() {
  [ "$#" -gt 0 ] || set -- "$game"
  (cd "$run_dir" && SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" exec "$@") >"$work_dir/game.log" 2>&1 &
  game_pid=$!
  find_game_window
  expect_seed
  xdotool windowfocus --sync "$window_id"
  screen first-frame "$work_dir/start.xwd" --timeout 30 >/dev/null
  [ -n "${SDL_RENDER_DRIVER:-}" ] || ! grep -q "no accelerated renderer" "$work_dir/game.log" \
    || fail "the game is not drawing with OpenGL"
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

# quit_game SECONDS [WHAT]: Escape ends the game within SECONDS with exit status 0;
# WHAT, when given, leads the failure message, to tell one run of a test from another.
quit_game() {
  press Escape
  wait_for_exit "$1"
  [ "$exit_status" = 0 ] || fail "${2:+$2: }Escape ended the game with status $exit_status"
}

press() { xdotool key "$1"; }

# The server handles the move before the press, so the press lands where the pointer went.
# The point is the frame's, wherever the window stands.
click() { xdotool mousemove --window "$window_id" "$1" "$2" click 1; }

# Runs one command of screen.py on captures in work_dir; its complaint ends the test.
screen() {
  local output
  local window=""
  [ "$capture" = window ] && window="$window_id"
  output="$(SCREEN_WINDOW="$window" "$python" "$lib_dir/screen.py" "$@" 2>&1)" || fail "$output"
  printf '%s' "$output"
}

# Captures of this test are named, not pathed: "start" is $work_dir/start.xwd.
capture_path() { printf '%s/%s.xwd' "$work_dir" "$1"; }

shot() { screen shot "$(capture_path "$1")" >/dev/null; }

# step WHAT BEFORE AFTER [--must r,..] [--may r,..]: after an action, waits for every
# --must region to change from capture BEFORE and fails on a change anywhere else but --may.
step() {
  local what="$1" before="$2" after="$3"
  shift 3
  screen step "$what" "$(capture_path "$before")" "$(capture_path "$after")" "$@" >/dev/null
}

# Fails unless captures A and B agree everywhere except in the regions listed (comma separated).
same_except() { screen same "$1" "$(capture_path "$2")" "$(capture_path "$3")" --exclude "${4:-}" >/dev/null; }

# Fails if the screen changes at all within $3 seconds (default 1) after capture BEFORE.
stays_still() { screen still "$1" "$(capture_path "$2")" "$(capture_path "$2-moved")" --seconds "${3:-1}" >/dev/null; }

# Listening to the disk audio driver's file: sound.py music|silence FILE [options].
hear() {
  local output
  output="$("$python" "$lib_dir/sound.py" "$@" 2>&1)" || fail "sound: $output"
}

# The game's CPU time (all its threads) over the next $1 seconds, as a whole percentage
# of one core, from /proc.
cpu_percent_over() {
  local seconds="$1" before after
  cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$game_pid/stat"; }
  before="$(cpu_ticks)" || fail "the game is not running"
  sleep "$seconds"
  after="$(cpu_ticks)" || fail "the game ended while it waited"
  echo $(( (after - before) * 100 / ($(getconf CLK_TCK) * seconds) ))
}
