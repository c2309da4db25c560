#!/usr/bin/env bash
# Without a display the installed game says so in one line and exits with a failure status.
source "$(dirname "$0")/lib/window.bash"

install_game "$1"
set +e
output="$(cd "$run_dir" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$game" 2>&1)"
status=$?
set -e
[ "$status" -ne 0 ] || fail "exit status 0 without a display"
[ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || fail "expected one line, got: $output"
printf '%s\n' "$output" | grep -q "no display" || fail "unclear message: $output"
echo "no_display: ok"
