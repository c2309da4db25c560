#!/usr/bin/env bash
# Without a display the game says so in one line and exits with a failure status.
set -u
output="$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$1" 2>&1)"
status=$?
[ "$status" -ne 0 ] || { echo "FAIL: exit status 0 without a display"; exit 1; }
[ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || { echo "FAIL: expected one line, got: $output"; exit 1; }
printf '%s\n' "$output" | grep -q "no display" || { echo "FAIL: unclear message: $output"; exit 1; }
echo "no_display: ok"
