#!/usr/bin/env bash
# The game opens a 1920x1080 window on the grey background and Escape ends it with status 0.
source "$(dirname "$0")/lib/window.bash"

start_display
start_game "$1"
# The top right corner lies clear of every text and picture: the background shows.
wait_for_pixel "$work_dir/start.png" 1910 10 "60,60,60"
size="$(identify -format '%wx%h' "$work_dir/start.png")"
[ "$size" = "1920x1080" ] || fail "screen is $size"
geometry="$(xdotool getwindowgeometry "$window_id" | awk '/Geometry/ {print $2}')"
[ "$geometry" = "1920x1080" ] || fail "window is $geometry"

xdotool key Escape
wait_for_exit 10
[ "$exit_status" = "0" ] || fail "exit status $exit_status"
echo "escape_quits: ok"
